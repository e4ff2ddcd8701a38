// The page's half of the window layer; the web_*.cpp files are the other half. The program
// tells it what to show: the window (a frame with its caption bar and a client area that
// scrolls), the elements of the controls, the pictures of the paint boxes. It measures texts,
// draws a text's cell for a paint box, and gives the window the keyboard behaviour of a
// desktop window: Tab and Shift+Tab go round the window's fields and buttons, and an edit field
// that Tab brings the focus to has its whole text selected. The page's events reach the program
// through page_events.js, each aimed at the handle of the window or control it concerns.

mergeInto(LibraryManager.library, {
  $QuildraWindow__deps: ['$QuildraPage', '$QuildraFrame', '$QuildraProtocol'],
  $QuildraWindow: {
    objects: [null],  // what the program's handles stand for; 0 stands for nothing
    kinds: [null],    // the kind of each control's handle, an entry of elementKinds
    forms: 0,
    keyboardFocus: false,  // the next focus comes from Tab or Shift+Tab
    measuring: null,  // the 2D context texts are measured with
    measuringFont: null,  // the CSS font last set on it
    cells: null,      // the 2D context a paint box's text cells are drawn with
    // Edit fields whose new text is to show from its start. Their scroll is reset once the
    // fields of a frame are all written: a scroll written forces the page's layout, and one
    // layout then does for every field rather than one a field.
    fieldsToScroll: [],

    // Shows `element`'s text from its start before the browser paints.
    scrollToStart: (element) => {
      const fields = QuildraWindow.fieldsToScroll;
      if (fields.length === 0) {
        queueMicrotask(() => {
          for (const field of fields.splice(0)) field.scrollLeft = 0;
        });
      }
      if (!fields.includes(element)) fields.push(element);
    },

    // What each kind of control's element (QuildraProtocol.elementKind, one per kind of control) is in
    // the page: `create` makes the element; `setText` shows the control's caption on it, absent
    // for a kind that shows none (an edit field's text is quildra_window_show_field's); `typed`
    // reads the text the user typed into it, absent for a kind that takes no typing (its input
    // events post nothing); `lineHeight` is the height of its text's line for a font's line
    // height. Every kind of the protocol has its entry here and no other (check_page_boundary.js
    // checks it at every build).
    elementKinds: {
      label: {
        create: () => QuildraWindow.element('div', 'quildra-label'),
        setText: (element, text) => QuildraWindow.showCaption(element, text),
        lineHeight: (fontLine) => fontLine,
      },
      edit: {
        create: () => {
          const element = QuildraWindow.element('input', 'quildra-edit');
          element.type = 'text';
          element.autocomplete = 'off';
          element.spellcheck = false;
          element.setAttribute('autocapitalize', 'off');
          element.setAttribute('autocorrect', 'off');
          return element;
        },
        typed: (element) => element.value,
        lineHeight: (fontLine) => fontLine,
      },
      // A button centres its caption's ascent and descent, as the desktop does, for any line no
      // taller than itself (a taller one would stand at its top): its line is one pixel high.
      button: {
        create: () => {
          const element = QuildraWindow.element('button', 'quildra-button');
          element.type = 'button';
          return element;
        },
        setText: (element, text) => QuildraWindow.showCaption(element, text),
        lineHeight: () => 1,
      },
      // A picture on a canvas, and the hint of the point under the pointer.
      paintBox: {
        create: () => {
          const element = QuildraWindow.element('div', 'quildra-paintbox');
          element.setAttribute('role', 'img');
          const canvas = element.appendChild(document.createElement('canvas'));
          canvas.width = 0;
          canvas.height = 0;
          canvas.setAttribute('aria-hidden', 'true');
          QuildraWindow.watchPointer(element);
          QuildraWindow.watchKeys(element);
          QuildraWindow.watchZoom(element);
          return element;
        },
        lineHeight: (fontLine) => fontLine,
      },
    },

    // The entry of elementKinds for a kind's number: a kind the page does not know is an error.
    elementKind: function(number) {
      const kinds = QuildraProtocol.elementKind;
      const name = Object.keys(kinds).find((key) => kinds[key] === number);
      const kind = name && QuildraWindow.elementKinds[name];
      if (!kind) throw new Error('quildra: no element of kind ' + number);
      return kind;
    },

    // The kind of the control `handle`, which must be one.
    kindOf: function(handle) {
      const kind = QuildraWindow.kinds[handle];
      if (!kind) throw new Error('quildra: ' + handle + ' is not the handle of a control');
      return kind;
    },

    element: function(tag, className) {
      const element = document.createElement(tag);
      element.className = className;
      return element;
    },

    showCaption: function(element, text) {
      if (element.textContent !== text) element.textContent = text;
    },

    // A new handle for `object`; the events heard on `element` (if any) reach it, with what the
    // user types when `typed` reads it.
    add: function(object, element, typed) {
      QuildraWindow.objects.push(object);
      const handle = QuildraWindow.objects.length - 1;
      if (element) QuildraPage.addTarget(element, handle, typed);
      return handle;
    },

    // Writes `text` into buffer when size leaves room for it and its terminating zero; returns
    // its UTF-8 length.
    giveString: function(text, buffer, size) {
      const length = lengthBytesUTF8(text);
      if (size > length) stringToUTF8(text, buffer, size);
      return length;
    },

    context: function(name) {
      if (!QuildraWindow[name]) {
        QuildraWindow[name] = document.createElement('canvas').getContext('2d', {willReadFrequently: true});
      }
      return QuildraWindow[name];
    },

    colour: function(rgb) {
      return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
    },

    // Sizes an element, in CSS pixels.
    resize: function(style, width, height) {
      style.width = width + 'px';
      style.height = height + 'px';
    },

    // The elements of a window that take the focus, in keyboard order; a disabled one does not.
    tabStops: function(form) {
      return (form.tabOrder || []).filter((e) => e.isConnected && e.tabIndex >= 0 && !e.disabled);
    },

    // Moves the keyboard focus from `from` to the next stop of the window's keyboard order (the
    // one before when `back`), going round; the program brings the new one into view as the
    // desktop does, not the browser. False when `from` is no stop or is the only one.
    focusNext: function(form, from, back) {
      const stops = QuildraWindow.tabStops(form);
      const index = stops.indexOf(from);
      const next = index < 0 ? null : stops[(index + (back ? stops.length - 1 : 1)) % stops.length];
      if (!next || next === from) return false;
      QuildraWindow.keyboardFocus = true;
      next.focus({preventScroll: true});
      const target = QuildraPage.targetOf(next);
      if (target) QuildraPage.post(QuildraProtocol.eventKind.keyboardFocus, target.handle);
      return true;
    },

    // The window object whose frame holds `element`; null for none.
    formOf: function(element) {
      return QuildraWindow.objects.find((o) => o && o.frame && o.frame.contains(element)) || null;
    },

    // Tab and Shift+Tab go round the window's keyboard order, which is not the elements' order
    // in the page (a paint box lies under the fields it precedes): from its last stop Tab goes
    // back to its first.
    onKeyDown: function(form, event) {
      if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        QuildraWindow.keyboardFocus = true;
        if (QuildraWindow.focusNext(form, document.activeElement, event.shiftKey)) event.preventDefault();
      } else if (event.key === 'Enter' && event.repeat && event.target.tagName === 'BUTTON') {
        // A button held down clicks once, as on the desktop.
        event.preventDefault();
      }
    },

    // Selects a field's whole text, ending at its start, which stays in view.
    selectAll: function(input) {
      input.setSelectionRange(0, input.value.length, 'backward');
      input.scrollLeft = 0;
    },

    onFocusIn: function(event) {
      if (QuildraWindow.keyboardFocus && event.target.tagName === 'INPUT') QuildraWindow.selectAll(event.target);
      QuildraWindow.keyboardFocus = false;
    },

    // Left, a field shows its text from the start again.
    onFocusOut: function(event) {
      if (event.target.tagName === 'INPUT') event.target.scrollLeft = 0;
    },

    // A change of the client area's size, or of the screen's pixel ratio, is a resize for the
    // program.
    postResize: function(form) {
      const target = QuildraPage.targetOf(form.client);
      if (target) QuildraPage.post(QuildraProtocol.eventKind.resize, target.handle);
    },

    // The page's main landmark: it holds the program's windows and, once the program has ended,
    // the notice that says so.
    desktop: function() {
      let main = document.querySelector('main.quildra-desktop');
      if (!main) {
        main = document.body.appendChild(document.createElement('main'));
        main.className = 'quildra-desktop';
      }
      return main;
    },

    // Out of sight, still read by assistive technologies.
    unseen: function(element) {
      element.style.cssText = 'position: absolute; width: 1px; height: 1px; overflow: hidden; ' +
          'clip-path: inset(50%); white-space: nowrap';
      return element;
    },

    // A paint box's hint follows the pointer: the page tells the program where it rests, or
    // where a finger touches, and hides the hint when it leaves.
    watchPointer: function(element) {
      const post = (event) => {
        const box = element.getBoundingClientRect();
        const x = Math.floor(event.clientX - box.left), y = Math.floor(event.clientY - box.top);
        const target = QuildraPage.targetOf(element);
        if (target) QuildraPage.post(QuildraProtocol.eventKind.hint, target.handle, {x, y});
      };
      element.addEventListener('pointermove', post);
      element.addEventListener('pointerdown', post);
      element.addEventListener('pointerleave', () => {
        if (element.hint) element.hint.hidden = true;
      });
    },

    // The keys a focused paint box takes, as a menu writes them: they zoom and move its view,
    // and do nothing else in the page (no scrolling of the client area by the browser).
    boxKeys: {'+': '+', '-': '-', 'ArrowLeft': 'Left', 'ArrowRight': 'Right', 'ArrowUp': 'Up',
              'ArrowDown': 'Down', 'PageUp': 'PgUp', 'PageDown': 'PgDown', 'Home': 'Home', 'End': 'End'},

    watchKeys: function(element) {
      element.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        const keys = Object.prototype.hasOwnProperty.call(QuildraWindow.boxKeys, event.key) &&
            QuildraWindow.boxKeys[event.key];
        const target = QuildraPage.targetOf(element);
        if (!keys || !target) return;
        event.preventDefault();
        QuildraPage.post(QuildraProtocol.eventKind.shortCut, target.handle, {text: keys});
      });
    },

    // Zooming on a paint box: the wheel with Ctrl (a trackpad's pinch too, which browsers send
    // so) and two fingers spreading or pinching, around the point under the pointer or between
    // the fingers. The page's own zoom goes on everywhere else.
    watchZoom: function(element) {
      const post = (factor, clientX, clientY) => {
        const target = QuildraPage.targetOf(element);
        if (!target || !(factor > 0) || factor === 1) return;
        const box = element.getBoundingClientRect();
        QuildraPage.post(QuildraProtocol.eventKind.zoom, target.handle, {
          x: Math.floor(clientX - box.left), y: Math.floor(clientY - box.top),
          index: Math.round(Math.min(Math.max(factor, 1e-3), 1e3) * 1e6)});
      };
      element.addEventListener('wheel', (event) => {
        if (!event.ctrlKey) return;
        event.preventDefault();
        // A notch of a wheel is 100 pixels in Chromium and Firefox, 3 lines elsewhere.
        const pixels = event.deltaMode === 1 ? event.deltaY * 100 / 3 : event.deltaY;
        post(Math.pow(1.25, -pixels / 100), event.clientX, event.clientY);
      }, {passive: false});
      const fingers = new Map();
      let spread = 0;
      const distance = () => {
        const [a, b] = Array.from(fingers.values());
        return Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
      };
      element.addEventListener('pointerdown', (event) => {
        if (event.pointerType !== 'touch') return;
        fingers.set(event.pointerId, {clientX: event.clientX, clientY: event.clientY});
        spread = fingers.size === 2 ? distance() : 0;
      });
      element.addEventListener('pointermove', (event) => {
        if (!fingers.has(event.pointerId)) return;
        fingers.set(event.pointerId, {clientX: event.clientX, clientY: event.clientY});
        if (fingers.size !== 2 || spread <= 0) return;
        const now = distance();
        // Steps of 2 % at least: a finger's tremor zooms nothing.
        if (Math.abs(now / spread - 1) < 0.02) return;
        const [a, b] = Array.from(fingers.values());
        post(now / spread, (a.clientX + b.clientX) / 2, (a.clientY + b.clientY) / 2);
        spread = now;
      });
      const lift = (event) => {
        fingers.delete(event.pointerId);
        spread = 0;
      };
      element.addEventListener('pointerup', lift);
      element.addEventListener('pointercancel', lift);
    },

    watchPixelRatio: function(form) {
      const query = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
      const changed = () => {
        if (!form.frame.isConnected) return;
        QuildraWindow.postResize(form);
        QuildraWindow.watchPixelRatio(form);
      };
      query.addEventListener('change', changed, {once: true});
    },
  },

  // A window, hidden: a frame (page_frame.js) with a caption bar (icon, caption and buttons) and
  // a client area that scrolls, whose content holds the controls. The frames are named as the
  // desktop's designer names a program's windows: Form1, Form2 and so on. Returns its handle.
  quildra_window_create_form__deps: ['$QuildraWindow'],
  quildra_window_create_form: function() {
    const number = ++QuildraWindow.forms;
    const frame = document.createElement('section');
    frame.className = 'quildra-window';
    frame.id = 'Form' + number;
    frame.hidden = true;
    const bar = frame.appendChild(document.createElement('div'));
    bar.className = 'quildra-caption';
    const icon = bar.appendChild(document.createElement('img'));
    icon.alt = '';
    icon.hidden = true;
    const caption = bar.appendChild(document.createElement('h1'));
    caption.id = 'quildra-caption-' + number;
    frame.setAttribute('aria-labelledby', caption.id);
    const client = frame.appendChild(document.createElement('div'));
    client.className = 'quildra-client';
    client.id = 'quildra-client-' + number;
    const content = client.appendChild(document.createElement('div'));
    content.className = 'quildra-content';
    // What the window announces to assistive technologies as it happens.
    const status = QuildraWindow.unseen(frame.appendChild(document.createElement('div')));
    status.className = 'quildra-status';
    status.setAttribute('role', 'status');
    const form = {frame, icon, caption, client, content, observer: null};
    QuildraFrame.attach(form);
    frame.addEventListener('keydown', (event) => QuildraWindow.onKeyDown(form, event), true);
    frame.addEventListener('focusin', QuildraWindow.onFocusIn);
    frame.addEventListener('focusout', QuildraWindow.onFocusOut);
    frame.addEventListener('pointerdown', () => { QuildraWindow.keyboardFocus = false; }, true);
    form.observer = new ResizeObserver(() => QuildraWindow.postResize(form));
    form.observer.observe(client);
    QuildraWindow.watchPixelRatio(form);
    QuildraWindow.desktop().appendChild(frame);
    return QuildraWindow.add(form, client, null);
  },

  quildra_window_destroy_form__deps: ['$QuildraWindow'],
  quildra_window_destroy_form: function(form) {
    const shown = QuildraWindow.objects[form];
    QuildraPage.removeTarget(shown.client);
    shown.observer.disconnect();
    QuildraFrame.detach(shown);
    shown.frame.remove();
    QuildraWindow.objects[form] = null;
  },

  quildra_window_set_caption__deps: ['$QuildraWindow'],
  quildra_window_set_caption: function(form, text) {
    QuildraWindow.objects[form].caption.textContent = UTF8ToString(text);
  },

  // The outer size of the window, frame and caption bar included; the page may be smaller.
  quildra_window_set_form_size__deps: ['$QuildraWindow'],
  quildra_window_set_form_size: function(form, width, height) {
    QuildraFrame.setSize(QuildraWindow.objects[form], width, height);
  },

  quildra_window_set_form_colour__deps: ['$QuildraWindow'],
  quildra_window_set_form_colour: function(form, colour) {
    QuildraWindow.objects[form].client.style.backgroundColor = QuildraWindow.colour(colour);
  },

  // The window's icon, as rows of (red, green, blue, alpha) bytes: in its caption bar, and as
  // the page's icon.
  quildra_window_set_icon__deps: ['$QuildraWindow'],
  quildra_window_set_icon: function(form, pixels, width, height) {
    const shown = QuildraWindow.objects[form];
    if (width <= 0 || height <= 0) {
      shown.icon.hidden = true;
      return;
    }
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const bytes = HEAPU8.slice(pixels, pixels + width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
    const url = canvas.toDataURL('image/png');
    shown.icon.src = url;
    shown.icon.hidden = false;
    let link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.head.appendChild(document.createElement('link'));
      link.rel = 'icon';
    }
    link.href = url;
  },

  quildra_window_show_form__deps: ['$QuildraWindow'],
  quildra_window_show_form: function(form, visible) {
    const shown = QuildraWindow.objects[form];
    shown.frame.hidden = !visible;
    if (visible) QuildraFrame.show(shown);
  },

  // The size of the client area's content: the scroll bars reach its right and bottom edges.
  quildra_window_set_extent__deps: ['$QuildraWindow'],
  quildra_window_set_extent: function(form, width, height) {
    QuildraWindow.resize(QuildraWindow.objects[form].content.style, width, height);
  },

  // Scrolls the client area to (left, top) of its content.
  quildra_window_scroll_to__deps: ['$QuildraWindow'],
  quildra_window_scroll_to: function(form, left, top) {
    const client = QuildraWindow.objects[form].client;
    client.scrollLeft = left;
    client.scrollTop = top;
  },

  // The part of the content in view: left, top, width and height, into view[0..3], all 0 when
  // the window is hidden. Returns the screen's device pixels to a CSS pixel.
  quildra_window_view__deps: ['$QuildraWindow'],
  quildra_window_view: function(form, view) {
    const object = QuildraWindow.objects[form];
    const client = object.client;
    const shown = !object.frame.hidden;
    const numbers = shown ? [client.scrollLeft, client.scrollTop, client.clientWidth, client.clientHeight] : [0, 0, 0, 0];
    HEAP32.set(numbers.map(Math.round), view >>> 2);
    return window.devicePixelRatio || 1;
  },

  // The element of a control of a kind of QuildraProtocol.elementKind, with `id`, not yet in a
  // window. Returns its handle.
  quildra_window_create_control__deps: ['$QuildraWindow'],
  quildra_window_create_control: function(kind, id) {
    const entry = QuildraWindow.elementKind(kind);
    const element = entry.create();
    element.id = UTF8ToString(id);
    const handle = QuildraWindow.add(element, element, entry.typed);
    QuildraWindow.kinds[handle] = entry;
    return handle;
  },

  quildra_window_destroy_control__deps: ['$QuildraWindow'],
  quildra_window_destroy_control: function(control) {
    const element = QuildraWindow.objects[control];
    for (const part of [element.description, element.hint]) {
      if (part) part.remove();
    }
    QuildraPage.removeTarget(element);
    QuildraWindow.kinds[control] = null;
    element.remove();
    QuildraWindow.objects[control] = null;
  },

  // Puts a control's element in the window's content, before the element `before` (0: last).
  quildra_window_insert_control__deps: ['$QuildraWindow'],
  quildra_window_insert_control: function(form, control, before) {
    const objects = QuildraWindow.objects;
    objects[form].content.insertBefore(objects[control], before ? objects[before] : null);
  },

  // The window's keyboard order: the elements of `controls` (count of them) in that order; its
  // other fields and buttons take no focus from the keyboard.
  quildra_window_set_tab_order__deps: ['$QuildraWindow'],
  quildra_window_set_tab_order: function(form, controls, count) {
    const objects = QuildraWindow.objects;
    const content = objects[form].content;
    const ordered = Array.from(HEAP32.subarray(controls >>> 2, (controls >>> 2) + count), (h) => objects[h]);
    for (const element of content.querySelectorAll('input, button')) {
      if (!ordered.includes(element)) element.tabIndex = -1;
    }
    objects[form].tabOrder = ordered;
    // Fields and buttons follow the keyboard order in the page too; an element the window draws
    // (a paint box) keeps its place under the others and takes the focus.
    for (const element of ordered) {
      if (element.tagName === 'INPUT' || element.tagName === 'BUTTON') {
        content.appendChild(element);
      } else {
        element.tabIndex = 0;
      }
    }
  },

  quildra_window_set_bounds__deps: ['$QuildraWindow'],
  quildra_window_set_bounds: function(control, left, top, width, height) {
    const style = QuildraWindow.objects[control].style;
    style.left = left + 'px';
    style.top = top + 'px';
    QuildraWindow.resize(style, width, height);
  },

  // Font (as CSS), text colour, background colour, and the height of the font's line: a label's
  // caption stands on its font's ascent from the top, as the desktop draws it; the line of each
  // kind's text is the kind's (elementKinds).
  quildra_window_set_appearance__deps: ['$QuildraWindow'],
  quildra_window_set_appearance: function(control, font, colour, background, lineHeight) {
    const element = QuildraWindow.objects[control];
    const style = element.style;
    style.font = UTF8ToString(font);
    style.lineHeight = QuildraWindow.kindOf(control).lineHeight(lineHeight) + 'px';
    style.color = QuildraWindow.colour(colour);
    style.backgroundColor = QuildraWindow.colour(background);
  },

  // A label's or a button's caption: as the control's kind shows it. A kind that shows no text
  // this way is an error.
  quildra_window_set_text__deps: ['$QuildraWindow'],
  quildra_window_set_text: function(control, text) {
    const kind = QuildraWindow.kindOf(control);
    if (!kind.setText) throw new Error('quildra: the control ' + control + ' shows no caption');
    kind.setText(QuildraWindow.objects[control], UTF8ToString(text));
  },

  // An edit field's text (none: the one the user typed), shown from its start, in `font` (CSS;
  // empty: unchanged); `whole` false: the text is cut off, and shows whole on hover. A new font
  // keeps the field's line.
  quildra_window_show_field__deps: ['$QuildraWindow'],
  quildra_window_show_field: function(control, text, font, whole) {
    if (QuildraWindow.kindOf(control) !== QuildraWindow.elementKinds.edit) {
      throw new Error('quildra: the control ' + control + ' is no edit field');
    }
    const element = QuildraWindow.objects[control];
    const css = UTF8ToString(font);
    if (css) {
      const line = element.style.lineHeight;
      element.style.font = css;
      element.style.lineHeight = line;
    }
    if (text && element.value !== UTF8ToString(text)) {
      element.value = UTF8ToString(text);
      if (document.activeElement === element) element.setSelectionRange(0, 0);
      QuildraWindow.scrollToStart(element);
    }
    if (whole) {
      element.removeAttribute('title');
    } else {
      element.title = element.value;
    }
  },

  // The width of an element's border and padding, left and right together; -1 while it is not
  // in the page.
  quildra_window_horizontal_insets__deps: ['$QuildraWindow'],
  quildra_window_horizontal_insets: function(control) {
    const element = QuildraWindow.objects[control];
    if (!element.isConnected) return -1;
    const style = getComputedStyle(element);
    return Math.round(['borderLeftWidth', 'borderRightWidth', 'paddingLeft', 'paddingRight']
        .reduce((sum, side) => sum + (parseFloat(style[side]) || 0), 0));
  },

  // A button that is a switch says whether it is down (aria-pressed, shown pressed); `pressed`
  // is 1 or 0, -1 for a plain button.
  quildra_window_set_pressed__deps: ['$QuildraWindow'],
  quildra_window_set_pressed: function(control, pressed) {
    const element = QuildraWindow.objects[control];
    if (pressed < 0) {
      element.removeAttribute('aria-pressed');
    } else {
      element.setAttribute('aria-pressed', pressed ? 'true' : 'false');
    }
  },

  // Whether a control answers the user: a button or a field that does not has the `disabled`
  // attribute (greyed, passed by Tab, unavailable for assistive technologies, its clicks not
  // delivered), another element aria-disabled. The focus on one being disabled goes to the next
  // control in the window's keyboard order, as on the desktop.
  quildra_window_set_enabled__deps: ['$QuildraWindow'],
  quildra_window_set_enabled: function(control, enabled) {
    const element = QuildraWindow.objects[control];
    if (!enabled && element === document.activeElement) {
      const form = QuildraWindow.formOf(element);
      if (!form || !QuildraWindow.focusNext(form, element, false)) element.blur();
    }
    if ('disabled' in element) {
      element.disabled = !enabled;
    } else if (enabled) {
      element.removeAttribute('aria-disabled');
    } else {
      element.setAttribute('aria-disabled', 'true');
    }
  },

  quildra_window_set_accessible_name__deps: ['$QuildraWindow'],
  quildra_window_set_accessible_name: function(control, name) {
    const element = QuildraWindow.objects[control];
    const value = UTF8ToString(name);
    if (value) {
      element.setAttribute('aria-label', value);
    } else {
      element.removeAttribute('aria-label');
    }
  },

  // A paint box's accessible description; with `announce`, the window's status region says it
  // too.
  quildra_window_set_description__deps: ['$QuildraWindow'],
  quildra_window_set_description: function(control, text, announce) {
    const element = QuildraWindow.objects[control];
    const value = UTF8ToString(text);
    if (!element.description) {
      // Out of the box, whose own text stays empty.
      element.description = document.body.appendChild(document.createElement('div'));
      element.description.id = element.id + '-description';
      element.description.hidden = true;
      element.setAttribute('aria-describedby', element.description.id);
    }
    element.description.textContent = value;
    const frame = element.closest('.quildra-window');
    const status = announce && frame ? frame.querySelector('.quildra-status') : null;
    if (status) {
      // A new text node, so that the same sentence is announced again.
      status.replaceChildren(document.createTextNode(value));
    }
  },

  // Gives a paint box's hint the text `text` in `font`, wrapped to the width of the window's view,
  // or hides it when `text` is empty. Measured out of sight, the hint's width and height go to
  // extent[0..1] and the view's rectangle, relative to the element (left, top, right, bottom), to
  // extent[2..5]: the program chooses where the hint stands (quildra_window_place_hint). The
  // hint lies in the window's frame, over the client area, whose scrolling does not move it.
  quildra_window_show_hint__deps: ['$QuildraWindow'],
  quildra_window_show_hint: function(control, text, font, extent) {
    const element = QuildraWindow.objects[control];
    const value = UTF8ToString(text);
    const frame = element.closest('.quildra-window');
    if (!element.hint) {
      element.hint = document.createElement('div');
      element.hint.className = 'quildra-hint';
      element.hint.id = element.id + '-hint';
      element.hint.setAttribute('role', 'tooltip');
    }
    const hint = element.hint;
    if (frame && hint.parentNode !== frame) frame.appendChild(hint);
    hint.hidden = !value || !frame;
    if (hint.hidden) return;
    const client = frame.querySelector('.quildra-client');
    const box = element.getBoundingClientRect();
    const seen = client.getBoundingClientRect();
    const root = document.documentElement;
    const left = Math.max(seen.left + client.clientLeft, 0);
    const top = Math.max(seen.top + client.clientTop, 0);
    const right = Math.min(seen.left + client.clientLeft + client.clientWidth, root.clientWidth);
    const bottom = Math.min(seen.top + client.clientTop + client.clientHeight, root.clientHeight);
    const style = hint.style;
    style.visibility = 'hidden';
    style.left = '0px';
    style.top = '0px';
    style.maxWidth = Math.max(right - left, 0) + 'px';
    style.font = UTF8ToString(font);
    hint.textContent = value;
    const size = hint.getBoundingClientRect();
    HEAP32.set([Math.ceil(size.width), Math.ceil(size.height), Math.ceil(left - box.left), Math.ceil(top - box.top),
                Math.floor(right - box.left), Math.floor(bottom - box.top)], extent >>> 2);
  },

  // Shows a paint box's hint with its top left corner at the element's point (x, y).
  quildra_window_place_hint__deps: ['$QuildraWindow'],
  quildra_window_place_hint: function(control, x, y) {
    const element = QuildraWindow.objects[control];
    const hint = element.hint;
    const frame = hint.offsetParent;
    const box = element.getBoundingClientRect();
    const origin = frame.getBoundingClientRect();
    hint.style.left = (box.left + x - origin.left - frame.clientLeft) + 'px';
    hint.style.top = (box.top + y - origin.top - frame.clientTop) + 'px';
    hint.style.visibility = '';
  },

  // Gives the element the keyboard focus, with its whole text selected when `selectAll`.
  quildra_window_focus__deps: ['$QuildraWindow'],
  quildra_window_focus: function(control, selectAll) {
    const element = QuildraWindow.objects[control];
    element.focus();
    if (selectAll && element.tagName === 'INPUT') QuildraWindow.selectAll(element);
  },

  // Places a paint box's canvas at the top left corner (x, y, in the element's pixels) of the
  // part of the box in view, with room for a picture of deviceWidth × deviceHeight device pixels,
  // `ratio` of them to a box pixel. The canvas only grows, at a given ratio: a new size of its
  // picture would cost far more than the few pixels it adds. What lies beyond the part in view
  // is out of the client area's view or clipped by the box.
  quildra_window_place_canvas__deps: ['$QuildraWindow'],
  quildra_window_place_canvas: function(box, x, y, deviceWidth, deviceHeight, ratio) {
    const canvas = QuildraWindow.objects[box].firstChild;
    if (canvas.ratio !== ratio) {
      canvas.ratio = ratio;
      canvas.width = deviceWidth;
      canvas.height = deviceHeight;
    }
    if (canvas.width < deviceWidth) canvas.width = deviceWidth;
    if (canvas.height < deviceHeight) canvas.height = deviceHeight;
    canvas.style.left = x + 'px';
    canvas.style.top = y + 'px';
    canvas.style.width = canvas.width / ratio + 'px';
    canvas.style.height = canvas.height / ratio + 'px';
  },

  // Shows the rectangle (x, y, w, h) of a picture of width × height pixels, in the program's
  // memory at `pixels`, on the paint box's canvas. The canvas keeps its view of the picture in
  // place until the picture moves, is resized, or the memory grows (which gives it a new
  // buffer): a live run puts pixels on the canvas at every frame, and a new view each time left
  // the browser's collector garbage at every frame.
  quildra_window_put_pixels__deps: ['$QuildraWindow'],
  quildra_window_put_pixels: function(box, pixels, width, height, x, y, w, h) {
    const canvas = QuildraWindow.objects[box].firstChild;
    const shown = canvas.picture;
    if (!shown || shown.data.buffer !== HEAPU8.buffer || shown.data.byteOffset !== pixels ||
        shown.width !== width || shown.height !== height) {
      canvas.picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    }
    canvas.getContext('2d').putImageData(canvas.picture, 0, 0, x, y, w, h);
  },

  // Draws a text's cell of width × height device pixels: filled with `background`, the text in
  // `colour` and `font` on the baseline `ascent` logical pixels from the top, `ratio` device
  // pixels to a logical one; its pixels go to `pixels` in the program's memory.
  quildra_window_draw_text_cell__deps: ['$QuildraWindow'],
  quildra_window_draw_text_cell: function(font, text, colour, background, ascent, ratio, pixels, width, height) {
    const context = QuildraWindow.context('cells');
    const canvas = context.canvas;
    if (canvas.width < width) canvas.width = width;
    if (canvas.height < height) canvas.height = height;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = QuildraWindow.colour(background);
    context.fillRect(0, 0, width, height);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.font = UTF8ToString(font);
    context.textBaseline = 'alphabetic';
    context.fillStyle = QuildraWindow.colour(colour);
    context.fillText(UTF8ToString(text), 0, ascent);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, pixels);
  },

  // The width of a text in a font, its line's height (ascent and descent) and its ascent, in
  // whole pixels, into extent[0..2].
  quildra_window_measure__deps: ['$QuildraWindow'],
  quildra_window_measure: function(font, text, extent) {
    const context = QuildraWindow.context('measuring');
    // Setting the font parses it anew: the fields measured frame after frame keep theirs.
    const css = UTF8ToString(font);
    if (QuildraWindow.measuringFont !== css) {
      context.font = css;
      QuildraWindow.measuringFont = css;
    }
    const metrics = context.measureText(UTF8ToString(text));
    let ascent = metrics.fontBoundingBoxAscent;
    let descent = metrics.fontBoundingBoxDescent;
    if (ascent === undefined) {
      // Browsers without font metrics on the canvas: those of the Liberation fonts.
      const size = parseFloat(context.font) || 16;
      ascent = 0.905 * size;
      descent = 0.212 * size;
    }
    ascent = Math.round(ascent);
    HEAP32.set([Math.round(metrics.width), ascent + Math.round(descent), ascent], extent >>> 2);
  },

  quildra_window_lower_case__deps: ['$QuildraWindow'],
  quildra_window_lower_case: function(text, buffer, size) {
    return QuildraWindow.giveString(UTF8ToString(text).toLowerCase(), buffer, size);
  },

  // The page's file path, its escapes decoded.
  quildra_window_page_path__deps: ['$QuildraWindow'],
  quildra_window_page_path: function(buffer, size) {
    let path = location.pathname;
    try {
      path = decodeURIComponent(path);
    } catch (error) {
      // Kept as it is.
    }
    return QuildraWindow.giveString(path, buffer, size);
  },

  // The decimal separator of the page's language, "." when it cannot be told.
  quildra_window_decimal_separator__deps: ['$QuildraWindow'],
  quildra_window_decimal_separator: function(buffer, size) {
    let separator = '.';
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      if (decimal) separator = decimal.value;
    } catch (error) {
      // No language, or one the browser does not know: ".".
    }
    return QuildraWindow.giveString(separator, buffer, size);
  },

  quildra_window_set_document_title: function(text) {
    document.title = UTF8ToString(text);
  },

  // The program has ended: the page says so, with a button that starts it again as opening the
  // page does. Loading the page again gives the program a fresh start, its generator included,
  // and leaves nothing of the ended one behind.
  quildra_window_program_ended__deps: ['$QuildraWindow'],
  quildra_window_program_ended: function() {
    const notice = QuildraWindow.desktop().appendChild(document.createElement('div'));
    notice.className = 'quildra-ended';
    const text = notice.appendChild(document.createElement('p'));
    text.textContent = 'Le programme est terminé.';
    const again = notice.appendChild(document.createElement('button'));
    again.type = 'button';
    again.textContent = 'Relancer le programme';
    again.addEventListener('click', () => location.reload());
    again.focus();
  },
});
