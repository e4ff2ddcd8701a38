// The frame of a window in the page: what a window manager gives a window on the desktop.
//
// The caption bar holds the icon, the caption and three buttons: minimise ("Réduire"), maximise
// ("Agrandir", "Restaurer" while maximised) and close ("Fermer"). The icon, or Alt+Space, opens
// the system menu; a double click on the bar maximises the window or restores it. The frame is
// sized by dragging its edges and corners and moved by dragging its bar, with a mouse, a pen or
// a finger, and it stays within the page. It opens at its own size centred in the page, or
// maximised when the page is narrower or lower than that. Maximised it fills the page and
// follows its size, and has no edges to size it by;
// minimised only its bar remains, at the page's bottom left. Neither the buttons nor the menu
// take a place in the window's keyboard order. Closing asks the program, which closes the
// window as it does on the desktop: once a running run is over.

mergeInto(LibraryManager.library, {
  $QuildraFrame: {
    // The smallest frame still shows the icon, the start of the caption and the three buttons.
    minWidth: 200,
    minHeight: 64,
    edges: ['n', 's', 'e', 'w', 'nw', 'ne', 'sw', 'se'],
    names: {minimise: 'Réduire', maximise: 'Agrandir', restore: 'Restaurer', close: 'Fermer'},
    glyphs: {
      minimise: '<path d="M2 9.5h7" stroke-width="2"/>',
      maximise: '<path d="M1.5 2h8v7.5h-8z" stroke-width="1"/><path d="M1.5 2h8" stroke-width="2"/>',
      restore: '<path d="M3.5 1h6v5.5" stroke-width="1"/><path d="M1.5 4.5h6v6h-6z" stroke-width="1"/>' +
               '<path d="M1.5 4.5h6" stroke-width="2"/>',
      close: '<path d="M2 2l7 7M9 2l-7 7" stroke-width="1.5"/>',
    },

    clamp: function(value, low, high) {
      return Math.max(low, Math.min(value, high));
    },

    // The page's viewport, in CSS pixels.
    page: function() {
      const root = document.documentElement;
      return {width: root.clientWidth, height: root.clientHeight};
    },

    // Gives the window `form` (page_window.js) its frame's bar buttons, system menu and grips.
    attach: function(form) {
      const frame = form.frame;
      form.state = 'normal';
      form.restoreTo = 'normal';  // the state a minimised window comes back to
      form.place = {left: 0, top: 0, width: 0, height: 0};  // the window's own, while not maximised
      form.shown = null;  // the frame's place and size on the page
      form.opened = false;  // whether it has been shown
      form.drag = null;
      frame.dataset.state = form.state;

      const bar = form.caption.parentElement;
      const buttons = bar.appendChild(document.createElement('div'));
      buttons.className = 'quildra-caption-buttons';
      form.buttons = ['minimise', 'maximise', 'close'].map(() => {
        const button = buttons.appendChild(document.createElement('button'));
        button.type = 'button';
        button.tabIndex = -1;
        button.addEventListener('click', () => QuildraFrame.act(form, button.dataset.action));
        return button;
      });
      QuildraFrame.showButtons(form);
      // Pressing the frame's own parts leaves the keyboard focus where it is.
      bar.addEventListener('mousedown', (event) => event.preventDefault());
      bar.addEventListener('pointerdown', (event) => {
        if (!event.target.closest('button, img')) QuildraFrame.startDrag(form, event, 'move');
      });
      bar.addEventListener('dblclick', (event) => {
        if (event.target.closest('button, img')) return;
        QuildraFrame.act(form, form.state === 'maximised' ? 'restore' : 'maximise');
      });
      form.icon.addEventListener('click', () => {
        if (form.menu.hidden) QuildraFrame.openMenu(form); else QuildraFrame.closeMenu(form);
      });

      for (const edge of QuildraFrame.edges) {
        const grip = frame.appendChild(document.createElement('div'));
        grip.className = 'quildra-grip';
        grip.dataset.edge = edge;
        grip.addEventListener('mousedown', (event) => event.preventDefault());
        grip.addEventListener('pointerdown', (event) => QuildraFrame.startDrag(form, event, edge));
      }
      // The bar's and the grips' captured pointers come here.
      frame.addEventListener('pointermove', (event) => QuildraFrame.followDrag(form, event));
      for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
        frame.addEventListener(type, (event) => QuildraFrame.endDrag(form, event));
      }

      QuildraFrame.buildMenu(form);
      // Emscripten's optimiser mangles destructuring in a loop's head: entries are objects.
      form.pageListeners = [
        {target: window, type: 'resize', listener: () => QuildraFrame.layout(form), capture: false},
        {target: document, type: 'keydown', capture: false, listener: (event) => {
          if (event.altKey && event.code === 'Space' && !frame.hidden) {
            event.preventDefault();
            QuildraFrame.openMenu(form);
          }
        }},
        {target: document, type: 'pointerdown', capture: true, listener: (event) => {
          if (!form.menu.hidden && !form.menu.contains(event.target) && event.target !== form.icon) {
            QuildraFrame.closeMenu(form);
          }
        }},
      ];
      for (const entry of form.pageListeners) {
        entry.target.addEventListener(entry.type, entry.listener, entry.capture);
      }
    },

    detach: function(form) {
      for (const entry of form.pageListeners) {
        entry.target.removeEventListener(entry.type, entry.listener, entry.capture);
      }
      form.pageListeners = [];
    },

    // The window's own size, as the program sets it.
    setSize: function(form, width, height) {
      Object.assign(form.place, {width, height});
      QuildraFrame.layout(form);
    },

    // Shows the window. The first time, it opens at its own size centred in the page when the
    // page holds it, and maximised when the page is narrower or lower (a phone, a small browser
    // window): restored, it comes back centred as far as the page lets it.
    show: function(form) {
      if (!form.opened) {
        form.opened = true;
        const page = QuildraFrame.page();
        const place = form.place;
        place.left = Math.max(0, Math.floor((page.width - place.width) / 2));
        place.top = Math.max(0, Math.floor((page.height - place.height) / 2));
        if (page.width < place.width || page.height < place.height) QuildraFrame.setState(form, 'maximised');
      }
      QuildraFrame.layout(form);
    },

    // The window's own place and size, made to fit the page: the frame stays whole within it,
    // and no smaller than its minimum.
    fit: function(place, page) {
      const width = Math.max(QuildraFrame.minWidth, Math.min(place.width, page.width));
      const height = Math.max(QuildraFrame.minHeight, Math.min(place.height, page.height));
      return {
        left: QuildraFrame.clamp(place.left, 0, page.width - width),
        top: QuildraFrame.clamp(place.top, 0, page.height - height),
        width,
        height,
      };
    },

    layout: function(form) {
      const page = QuildraFrame.page();
      let shown;
      if (form.state === 'maximised') {
        shown = {left: 0, top: 0, width: page.width, height: page.height};
      } else if (form.state === 'minimised') {
        const frame = getComputedStyle(form.frame);
        const edges = ['borderTopWidth', 'borderBottomWidth', 'paddingTop', 'paddingBottom'];
        const height = edges.reduce((sum, edge) => sum + parseFloat(frame[edge]), form.caption.parentElement.offsetHeight);
        shown = {left: 0, top: Math.max(0, page.height - height), width: QuildraFrame.minWidth, height};
      } else {
        shown = QuildraFrame.fit(form.place, page);
      }
      form.shown = shown;
      const style = form.frame.style;
      style.left = shown.left + 'px';
      style.top = shown.top + 'px';
      style.width = shown.width + 'px';
      style.height = shown.height + 'px';
    },

    setState: function(form, state) {
      if (state === form.state) return;
      if (state === 'minimised') {
        form.restoreTo = form.state;
        form.focusBefore = document.activeElement;
      }
      const wasMinimised = form.state === 'minimised';
      form.state = state;
      form.frame.dataset.state = state;
      QuildraFrame.showButtons(form);
      QuildraFrame.layout(form);
      if (wasMinimised && form.focusBefore && form.frame.contains(form.focusBefore)) form.focusBefore.focus();
    },

    act: function(form, action) {
      QuildraFrame.closeMenu(form);
      if (action === 'close') {
        if (Module['quildraPage']) Module['quildraPage'].requestClose();
      } else if (action === 'restore') {
        QuildraFrame.setState(form, form.state === 'minimised' ? form.restoreTo : 'normal');
      } else {
        QuildraFrame.setState(form, action === 'minimise' ? 'minimised' : 'maximised');
      }
    },

    // A minimised window's first button restores it; a maximised window's second.
    showButtons: function(form) {
      const actions = [form.state === 'minimised' ? 'restore' : 'minimise',
                       form.state === 'maximised' ? 'restore' : 'maximise', 'close'];
      form.buttons.forEach((button, index) => {
        const action = actions[index];
        if (button.dataset.action === action) return;
        button.dataset.action = action;
        button.setAttribute('aria-label', QuildraFrame.names[action]);
        button.innerHTML = '<svg width="11" height="11" viewBox="0 0 11 11" aria-hidden="true" fill="none"' +
            ' stroke="currentColor">' + QuildraFrame.glyphs[action] + '</svg>';
      });
    },

    // A drag by the bar (`edge` 'move') or by an edge or corner of a window in its normal
    // state: one pointer at a time, each move measured from where the drag began.
    startDrag: function(form, event, edge) {
      if (form.drag || form.state !== 'normal' || !event.isPrimary || event.button !== 0) return;
      event.preventDefault();
      event.currentTarget.setPointerCapture(event.pointerId);
      form.drag = {pointer: event.pointerId, x: event.clientX, y: event.clientY, from: form.shown, edge};
    },

    followDrag: function(form, event) {
      const drag = form.drag;
      if (!drag || event.pointerId !== drag.pointer) return;
      const clamp = QuildraFrame.clamp;
      const page = QuildraFrame.page();
      const from = drag.from;
      const dx = Math.round(event.clientX - drag.x);
      const dy = Math.round(event.clientY - drag.y);
      const place = Object.assign({}, from);
      if (drag.edge === 'move') {
        place.left += dx;
        place.top += dy;
      } else {
        const right = from.left + from.width;
        const bottom = from.top + from.height;
        const minWidth = QuildraFrame.minWidth;
        const minHeight = QuildraFrame.minHeight;
        if (drag.edge.includes('e')) place.width = clamp(from.width + dx, minWidth, page.width - from.left);
        if (drag.edge.includes('w')) {
          place.left = clamp(from.left + dx, 0, right - minWidth);
          place.width = right - place.left;
        }
        if (drag.edge.includes('s')) place.height = clamp(from.height + dy, minHeight, page.height - from.top);
        if (drag.edge.includes('n')) {
          place.top = clamp(from.top + dy, 0, bottom - minHeight);
          place.height = bottom - place.top;
        }
      }
      form.place = place;
      QuildraFrame.layout(form);
    },

    endDrag: function(form, event) {
      if (form.drag && event.pointerId === form.drag.pointer) form.drag = null;
    },

    // The system menu: Restaurer, Réduire, Agrandir, Fermer, each enabled when it changes
    // something. The arrow keys go from item to item, Enter or Space chooses, Escape closes.
    buildMenu: function(form) {
      const menu = form.frame.appendChild(document.createElement('ul'));
      menu.className = 'quildra-system-menu';
      menu.setAttribute('role', 'menu');
      menu.hidden = true;
      form.menu = menu;
      for (const action of ['restore', 'minimise', 'maximise', 'close']) {
        const item = menu.appendChild(document.createElement('li'));
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        item.textContent = QuildraFrame.names[action];
        item.dataset.action = action;
        item.addEventListener('click', () => {
          if (item.getAttribute('aria-disabled') !== 'true') QuildraFrame.act(form, action);
        });
      }
      menu.addEventListener('keydown', (event) => QuildraFrame.onMenuKey(form, event));
    },

    menuItems: function(form) {
      return Array.from(form.menu.children).filter((item) => item.getAttribute('aria-disabled') !== 'true');
    },

    openMenu: function(form) {
      if (!form.menu.hidden) return;
      const state = form.state;
      const enabled = {restore: state !== 'normal', minimise: state !== 'minimised',
                       maximise: state !== 'maximised', close: true};
      for (const item of form.menu.children) {
        item.setAttribute('aria-disabled', String(!enabled[item.dataset.action]));
      }
      form.menuReturn = document.activeElement;
      form.menu.hidden = false;
      QuildraFrame.menuItems(form)[0].focus();
    },

    closeMenu: function(form) {
      if (form.menu.hidden) return;
      form.menu.hidden = true;
      const back = form.menuReturn;
      form.menuReturn = null;
      if (back && back.isConnected && back !== document.body) back.focus();
    },

    onMenuKey: function(form, event) {
      const items = QuildraFrame.menuItems(form);
      const index = items.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
        items[(index + step) % items.length].focus();
      } else if (event.key === 'Enter' || event.key === ' ') {
        if (index >= 0) QuildraFrame.act(form, items[index].dataset.action);
      } else if (event.key === 'Escape' || event.key === 'Tab' || event.key === 'Alt') {
        QuildraFrame.closeMenu(form);
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    },
  },
});
