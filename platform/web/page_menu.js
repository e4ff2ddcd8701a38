// The page's half of the popup menus, the clipboard and the downloads. A menu is
// an element with role="menu" whose items have role="menuitem": the arrow keys, Home and End
// move among them, Enter or Space chooses, Escape and Tab close it, and the focus then goes back
// to the element that opened it. The user opens an element's menu with a right click, a long
// press of a finger, Shift+F10 or the menu key.

mergeInto(LibraryManager.library, {
  $QuildraMenu__deps: ['$QuildraWindow', '$QuildraPage', '$QuildraProtocol'],
  $QuildraMenu: {
    open: null,       // the menu on the screen: {menu, element, opener, outside}
    downloads: [null],
    longPress: 500,   // milliseconds a finger rests before the menu opens
    styled: false,

    style: function() {
      if (QuildraMenu.styled) return;
      QuildraMenu.styled = true;
      const style = document.head.appendChild(document.createElement('style'));
      style.textContent =
          '.quildra-menu { position: fixed; z-index: 1000; margin: 0; padding: 2px; min-width: 12em; ' +
          'background: #f0f0f0; color: #000; border: 1px solid #808080; box-shadow: 2px 2px 4px rgba(0,0,0,.4); ' +
          'font: 14px "Liberation Sans", sans-serif; }\n' +
          '.quildra-menu [role^="menuitem"] { display: flex; justify-content: space-between; gap: 2em; ' +
          'padding: 4px 20px; cursor: default; outline: none; position: relative; }\n' +
          '.quildra-menu [role^="menuitem"]:focus { background: #0060c0; color: #fff; }\n' +
          '.quildra-menu [aria-checked="true"]::before { content: "\\2713"; position: absolute; left: 5px; }\n' +
          '.quildra-menu [aria-disabled="true"] { color: #6d6d6d; }\n' +
          '.quildra-paintbox:focus-visible { outline: 2px dotted #000; outline-offset: -2px; }';
    },

    // The browser refused the clipboard: the program says so.
    clipboardRefused: function(error) {
      QuildraPage.post(QuildraProtocol.eventKind.clipboardRefused, 0, {text: String(error && error.name)});
    },

    close: function(refocus) {
      const open = QuildraMenu.open;
      if (!open) return;
      QuildraMenu.open = null;
      open.element.remove();
      document.removeEventListener('pointerdown', open.outside, true);
      if (refocus && open.opener.isConnected) open.opener.focus();
    },

    choose: function(menu, item) {
      if (item.getAttribute('aria-disabled') === 'true') return;
      QuildraMenu.close(true);
      QuildraPage.post(QuildraProtocol.eventKind.choose, menu, {index: Number(item.dataset.index)});
    },

    onKeyDown: function(menu, event) {
      const items = Array.from(QuildraMenu.open.element.querySelectorAll('[role^="menuitem"]'));
      const index = items.indexOf(document.activeElement);
      const focus = (i) => items[(i + items.length) % items.length].focus();
      switch (event.key) {
        case 'ArrowDown': focus(index + 1); break;
        case 'ArrowUp': focus(index - 1); break;
        case 'Home': focus(0); break;
        case 'End': focus(items.length - 1); break;
        case 'Enter':
        case ' ':
          if (index >= 0) QuildraMenu.choose(menu, items[index]);
          break;
        case 'Escape': QuildraMenu.close(true); break;
        case 'Tab': QuildraMenu.close(true); break;
        default: return;
      }
      event.preventDefault();
      event.stopPropagation();
    },
  },

  quildra_menu_watch__deps: ['$QuildraMenu'],
  quildra_menu_watch: function(control) {
    const element = QuildraWindow.objects[control];
    const kinds = QuildraProtocol.eventKind;
    const at = (event) => {
      const box = element.getBoundingClientRect();
      return {x: Math.floor(event.clientX - box.left), y: Math.floor(event.clientY - box.top)};
    };
    let keyboardAt = -Infinity;  // when the keyboard last asked, as the browser's own event follows
    let pressed = null;          // the finger resting, and its timer
    element.addEventListener('keydown', (event) => {
      if ((event.key === 'F10' && event.shiftKey && !event.ctrlKey && !event.altKey) || event.key === 'ContextMenu') {
        event.preventDefault();
        keyboardAt = performance.now();
        QuildraPage.post(kinds.menuKey, control);
      } else if (event.ctrlKey && !event.altKey && !event.metaKey && event.key.length === 1) {
        // A shortcut of the menu's items, written as the menu writes it.
        const keys = 'Ctrl+' + (event.shiftKey ? 'Shift+' : '') + event.key.toUpperCase();
        QuildraPage.post(kinds.shortCut, control, {text: keys});
      }
    });
    element.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      if (performance.now() - keyboardAt < 1000 || pressed === 'opened') return;
      QuildraPage.post(kinds.menu, control, at(event));
    });
    const release = () => {
      if (pressed && pressed !== 'opened') clearTimeout(pressed.timer);
      pressed = null;
    };
    element.addEventListener('pointerdown', (event) => {
      release();
      if (event.pointerType !== 'touch') return;
      const start = {clientX: event.clientX, clientY: event.clientY};
      pressed = {start, timer: setTimeout(() => {
        pressed = 'opened';
        QuildraPage.post(kinds.menu, control, at(start));
      }, QuildraMenu.longPress)};
    });
    element.addEventListener('pointermove', (event) => {
      if (pressed && pressed !== 'opened' &&
          Math.hypot(event.clientX - pressed.start.clientX, event.clientY - pressed.start.clientY) > 10) {
        release();
      }
    });
    // The menu opened by a long press stays open when the finger is lifted.
    element.addEventListener('pointerup', () => setTimeout(release, 0));
    element.addEventListener('pointercancel', release);
  },

  // A menu whose element, while it is open, has the id `id`. Returns its handle.
  quildra_menu_create__deps: ['$QuildraMenu'],
  quildra_menu_create: function(id) {
    return QuildraWindow.add({id: UTF8ToString(id)}, null, null);
  },

  quildra_menu_destroy__deps: ['$QuildraMenu'],
  quildra_menu_destroy: function(menu) {
    const open = QuildraMenu.open;
    if (open && open.menu === menu) QuildraMenu.close(false);
    QuildraWindow.objects[menu] = null;
  },

  // Opens the menu `menu` over the window `form` at (x, y) of its view, for the element of
  // `opener`, which the focus goes back to; `items` holds a line per item: caption, shortcut and
  // "1" when enabled ("0" otherwise), and for a switch "1" when on ("0" when off), separated by
  // tabs. Choosing an item posts its index.
  quildra_menu_popup__deps: ['$QuildraMenu'],
  quildra_menu_popup: function(menu, form, opener, x, y, items) {
    QuildraMenu.close(false);
    QuildraMenu.style();
    const element = document.createElement('div');
    element.id = QuildraWindow.objects[menu].id;
    element.className = 'quildra-menu';
    element.setAttribute('role', 'menu');
    const openerElement = QuildraWindow.objects[opener];
    if (openerElement.getAttribute('aria-label')) element.setAttribute('aria-label', openerElement.getAttribute('aria-label'));
    UTF8ToString(items).split('\n').filter((line) => line).forEach((line, index) => {
      const [caption, shortcut, enabled, checked] = line.split('\t');
      const item = element.appendChild(document.createElement('div'));
      // A switch is a menu item with a check box: a check mark shows it on, and it is heard.
      if (checked === '0' || checked === '1') {
        item.setAttribute('role', 'menuitemcheckbox');
        item.setAttribute('aria-checked', checked === '1' ? 'true' : 'false');
      } else {
        item.setAttribute('role', 'menuitem');
      }
      item.tabIndex = -1;
      item.dataset.index = index;
      item.appendChild(document.createElement('span')).textContent = caption;
      if (shortcut) {
        item.setAttribute('aria-keyshortcuts', shortcut.replace('Ctrl', 'Control'));
        item.appendChild(document.createElement('span')).textContent = shortcut;
      }
      if (enabled !== '1') item.setAttribute('aria-disabled', 'true');
      item.addEventListener('click', () => QuildraMenu.choose(menu, item));
      item.addEventListener('pointerenter', () => item.focus());
    });
    element.addEventListener('keydown', (event) => QuildraMenu.onKeyDown(menu, event));
    element.addEventListener('contextmenu', (event) => event.preventDefault());
    document.body.appendChild(element);
    // At the point in the window's view, kept within the page.
    const client = QuildraWindow.objects[form].client.getBoundingClientRect();
    const size = element.getBoundingClientRect();
    element.style.left = Math.max(0, Math.min(client.left + x, innerWidth - size.width)) + 'px';
    element.style.top = Math.max(0, Math.min(client.top + y, innerHeight - size.height)) + 'px';
    const outside = (event) => {
      if (!element.contains(event.target)) QuildraMenu.close(false);
    };
    document.addEventListener('pointerdown', outside, true);
    QuildraMenu.open = {menu, element, opener: openerElement, outside};
    const first = element.querySelector('[role^="menuitem"]');
    if (first) first.focus();
  },

  // The clipboard asks for a PNG image: the pixels are drawn on a canvas, which encodes them.
  quildra_clipboard_put_image__deps: ['$QuildraMenu'],
  quildra_clipboard_put_image: function(rgba, width, height) {
    const refused = QuildraMenu.clipboardRefused;
    try {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const pixels = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer);
      canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
      const png = new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
      navigator.clipboard.write([new ClipboardItem({'image/png': png})]).catch(refused);
    } catch (error) {
      refused(error);
    }
  },

  quildra_clipboard_put_text__deps: ['$QuildraMenu'],
  quildra_clipboard_put_text: function(text) {
    const refused = QuildraMenu.clipboardRefused;
    try {
      navigator.clipboard.writeText(UTF8ToString(text)).catch(refused);
    } catch (error) {
      refused(error);
    }
  },

  quildra_download_begin__deps: ['$QuildraMenu'],
  quildra_download_begin: function(name, type) {
    QuildraMenu.downloads.push({name: UTF8ToString(name), type: UTF8ToString(type), parts: []});
    return QuildraMenu.downloads.length - 1;
  },

  quildra_download_write__deps: ['$QuildraMenu'],
  quildra_download_write: function(download, bytes, size) {
    QuildraMenu.downloads[download].parts.push(HEAPU8.slice(bytes, bytes + size));
  },

  // The browser saves the file as it saves every download: in its downloads folder, or where
  // the user says when it is set to ask.
  quildra_download_commit__deps: ['$QuildraMenu'],
  quildra_download_commit: function(download) {
    const file = QuildraMenu.downloads[download];
    QuildraMenu.downloads[download] = null;
    const url = URL.createObjectURL(new Blob(file.parts, {type: file.type}));
    const link = document.createElement('a');
    link.href = url;
    link.download = file.name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  },

  quildra_download_drop__deps: ['$QuildraMenu'],
  quildra_download_drop: function(download) {
    QuildraMenu.downloads[download] = null;
  },
});
