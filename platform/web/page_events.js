// The page's half of the program's event loop; event_loop.cpp is the other half.
//
// The program is one C++ thread, which Asyncify suspends whenever it lets the browser run. The
// page's listeners never call into it: they append the events to a queue, keep the program's
// count of queued events up to date in its memory, and wake the program up if it is waiting for
// events. The program takes the events from the queue, in order, and dispatches them itself.
//
// An event is aimed at a handle, the number by which the program knows a window or a control:
// the element a listener hears is the one registered with addTarget, or its closest ancestor so
// registered; 0 is the page itself. Numbers cross as numbers: an event carries a point (x, y),
// an index and a text, each event kind using what it needs.

mergeInto(LibraryManager.library, {
  // The kinds of events are QuildraProtocol.eventKind (page_protocol.h).
  $QuildraPage__deps: ['$QuildraProtocol'],
  $QuildraPage: {
    queue: [],
    countAddress: 0,  // where the program keeps its count of queued events; 0 when closed
    waiting: null,    // {paintOnly, wake} while the program waits for events
    taken: null,      // the event last taken, until the program has copied its texts
    resume: null,     // resumes the program once the browser has had its turn
    channel: null,    // the MessageChannel of those turns
    openBoxes: [],    // the numbers of the message boxes on the screen
    boxesShown: 0,
    listeners: [],    // {target, type, listener, options}, removed when the program closes
    targets: null,    // a Map, element => {element, handle, typed}: what events aimed at it reach

    // Events heard on `element` (or in it) reach the program's `handle`. `typed(element)` reads
    // the text the user typed into it, for an element that takes typing: an input event on any
    // other posts nothing.
    addTarget: function(element, handle, typed) {
      // Made here: Emscripten writes a library's objects out as plain objects.
      if (!QuildraPage.targets) QuildraPage.targets = new Map();
      QuildraPage.targets.set(element, {element, handle, typed});
    },

    removeTarget: function(element) {
      if (QuildraPage.targets) QuildraPage.targets.delete(element);
    },

    // The registered element `node` is, or lies in, and what its events reach; null for none.
    targetOf: function(node) {
      const targets = QuildraPage.targets;
      for (let element = node; element && targets; element = element.parentNode) {
        const target = targets.get(element);
        if (target) return target;
      }
      return null;
    },

    // Queues an event of `kind` for the handle `target` (0: the page), with what `details` gives
    // of its point (x, y), its index and its text. A kind the protocol does not have is an error.
    post: function(kind, target, details) {
      const kinds = QuildraProtocol.eventKind;
      if (!Object.values(kinds).includes(kind)) throw new Error('quildra: no event of kind ' + kind);
      const event = Object.assign({kind, target, x: 0, y: 0, index: 0, text: ''}, details);
      if (!QuildraPage.countAddress) return;
      // A message box on the screen makes the page ignore the user's input.
      if (QuildraPage.openBoxes.length > 0 && (kind === kinds.click || kind === kinds.input)) return;
      const queue = QuildraPage.queue;
      const last = queue[queue.length - 1];
      // A scroll, a resize or a hint replaces the same one still queued just before it; a paint
      // request queued for the same element already covers a new one.
      const replaces = kind === kinds.scroll || kind === kinds.resize || kind === kinds.hint;
      if (replaces && last && last.kind === kind && last.target === target) {
        Object.assign(last, {x: event.x, y: event.y, index: event.index, text: event.text});
        return;
      }
      if (kind === kinds.paint && queue.some((e) => e.kind === kind && e.target === target)) return;
      queue.push(event);
      QuildraPage.updateCount();
      const waiting = QuildraPage.waiting;
      if (waiting && (!waiting.paintOnly || kind === kinds.paint)) QuildraPage.wake();
    },

    updateCount: function() {
      if (QuildraPage.countAddress) HEAP32[QuildraPage.countAddress >>> 2] = QuildraPage.queue.length;
    },

    // Resumes the program if it waits, once the browser's current task is over: waking must
    // start from JavaScript with no compiled code on the stack, and a listener must not run the
    // program.
    wake: function() {
      const waiting = QuildraPage.waiting;
      if (!waiting) return;
      QuildraPage.waiting = null;
      queueMicrotask(waiting.wake);
    },

    indexOfNext: function(paintOnly) {
      if (!paintOnly) return QuildraPage.queue.length > 0 ? 0 : -1;
      return QuildraPage.queue.findIndex((e) => e.kind === QuildraProtocol.eventKind.paint);
    },

    // Lets the browser run one task of its own (input, painting), then resumes the program from
    // a message task: unlike a timer's, its delay is never clamped to 4 ms, and a timer set
    // after it does not count as nested.
    resumeAfterATurn: function(wakeUp) {
      QuildraPage.resume = wakeUp;
      QuildraPage.channel.port2.postMessage(null);
    },

    listen: function(target, type, listener, options) {
      target.addEventListener(type, listener, options);
      QuildraPage.listeners.push({target, type, listener, options});
    },
  },

  quildra_page_open__deps: ['$QuildraPage'],
  quildra_page_open: function(queuedCount) {
    const page = QuildraPage;
    const kinds = QuildraProtocol.eventKind;
    page.countAddress = queuedCount;
    page.channel = new MessageChannel();
    page.channel.port1.onmessage = () => {
      const resume = page.resume;
      page.resume = null;
      resume();
    };
    page.listen(document, 'click', (e) => {
      const target = page.targetOf(e.target);
      if (target) page.post(kinds.click, target.handle);
    });
    page.listen(document, 'input', (e) => {
      const target = page.targetOf(e.target);
      if (!target || !target.typed) return;
      page.post(kinds.input, target.handle, {text: String(target.typed(target.element))});
    });
    page.listen(document, 'scroll', (e) => {
      const target = e.target === document ? null : page.targetOf(e.target);
      page.post(kinds.scroll, target ? target.handle : 0);
    }, {capture: true, passive: true});
    page.listen(window, 'resize', () => {
      page.post(kinds.resize, 0);
    });
    page.listen(window, 'languagechange', () => {
      page.post(kinds.language, 0, {text: navigator.language});
    });
    // What the page's own scripts may ask of the program.
    Module['quildraPage'] = {
      requestPaint: (handle) => page.post(kinds.paint, handle),
      requestClose: () => page.post(kinds.close, 0),
    };
    page.updateCount();
  },

  quildra_page_close__deps: ['$QuildraPage'],
  quildra_page_close: function() {
    for (const entry of QuildraPage.listeners) {
      entry.target.removeEventListener(entry.type, entry.listener, entry.options);
    }
    QuildraPage.listeners = [];
    QuildraPage.targets = null;
    QuildraPage.queue = [];
    QuildraPage.countAddress = 0;
    QuildraPage.channel.port1.close();
    delete Module['quildraPage'];
  },

  // Takes the next event (or the next paint request) out of the queue. Writes its kind, its
  // target's handle, its point (x, y), its index and its text's UTF-8 length into record[0..5]
  // and keeps the text for quildra_page_copy_taken. Returns the kind, or 0 when there is none.
  quildra_page_take__deps: ['$QuildraPage'],
  quildra_page_take: function(record, paintOnly) {
    const index = QuildraPage.indexOfNext(paintOnly);
    if (index < 0) return 0;
    const event = QuildraPage.queue.splice(index, 1)[0];
    QuildraPage.updateCount();
    QuildraPage.taken = event;
    const numbers = [event.kind, event.target, event.x, event.y, event.index, lengthBytesUTF8(event.text)];
    HEAP32.set(numbers, record >>> 2);
    return event.kind;
  },

  quildra_page_copy_taken__deps: ['$QuildraPage'],
  quildra_page_copy_taken: function(text) {
    const event = QuildraPage.taken;
    QuildraPage.taken = null;
    stringToUTF8(event.text, text, lengthBytesUTF8(event.text) + 1);
  },

  quildra_page_post_paint__deps: ['$QuildraPage'],
  quildra_page_post_paint: function(target) {
    QuildraPage.post(QuildraProtocol.eventKind.paint, target);
  },

  // Suspends the program until an event (or a paint request) is queued, or a message box closes.
  // Returns at once when there is one already. Asyncify resumes the program by calling this
  // function again, which must then go through handleSleep whatever the queue holds.
  quildra_page_wait__deps: ['$QuildraPage'],
  quildra_page_wait: function(paintOnly) {
    return Asyncify.handleSleep((wakeUp) => {
      if (QuildraPage.indexOfNext(paintOnly) >= 0) return wakeUp();
      QuildraPage.waiting = {paintOnly, wake: wakeUp};
    });
  },

  quildra_page_yield__deps: ['$QuildraPage'],
  quildra_page_yield: function() {
    return Asyncify.handleSleep((wakeUp) => QuildraPage.resumeAfterATurn(wakeUp));
  },

  quildra_page_sleep__deps: ['$QuildraPage'],
  quildra_page_sleep: function(milliseconds) {
    return Asyncify.handleSleep((wakeUp) => {
      setTimeout(() => QuildraPage.resumeAfterATurn(wakeUp), milliseconds);
    });
  },

  // Shows a modal message box: a caption, the stop icon, a text and an OK button; Escape closes
  // it too. The rest of the page is inert meanwhile. Returns the box's number for quildra_page_box_open.
  quildra_page_open_box__deps: ['$QuildraPage'],
  quildra_page_open_box: function(caption, text) {
    const page = QuildraPage;
    const number = ++page.boxesShown;
    const box = document.createElement('dialog');
    box.className = 'quildra-message';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-labelledby', 'quildra-message-caption-' + number);
    box.setAttribute('aria-describedby', 'quildra-message-text-' + number);
    const captionLine = box.appendChild(document.createElement('p'));
    captionLine.className = 'quildra-message-caption';
    captionLine.id = 'quildra-message-caption-' + number;
    captionLine.textContent = UTF8ToString(caption);
    const body = box.appendChild(document.createElement('div'));
    body.className = 'quildra-message-body';
    // The stop icon: a white cross on a red disc.
    body.innerHTML = '<svg width="32" height="32" viewBox="0 0 32 32" aria-hidden="true">' +
        '<circle cx="16" cy="16" r="15" fill="#e81123" stroke="#a80000"/>' +
        '<path d="M10.5 10.5 21.5 21.5M21.5 10.5 10.5 21.5" stroke="#fff" stroke-width="3"/></svg>';
    const textLine = body.appendChild(document.createElement('p'));
    textLine.className = 'quildra-message-text';
    textLine.id = 'quildra-message-text-' + number;
    textLine.textContent = UTF8ToString(text);
    const form = box.appendChild(document.createElement('form'));
    form.method = 'dialog';
    const ok = form.appendChild(document.createElement('button'));
    ok.textContent = 'OK';
    box.addEventListener('close', () => {
      page.openBoxes = page.openBoxes.filter((open) => open !== number);
      box.remove();
      page.wake();
    });
    document.body.appendChild(box);
    page.openBoxes.push(number);
    box.showModal();
    return number;
  },

  quildra_page_box_open__deps: ['$QuildraPage'],
  quildra_page_box_open: function(box) {
    return QuildraPage.openBoxes.includes(box) ? 1 : 0;
  },
});
