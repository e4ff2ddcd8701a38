// The page's second copy of the program (page_aside.h): a web worker, whose script comes from a
// blob, instantiates the program's compiled code (the module the page instantiated,
// Module.quildraCode) with imports that only fail, and runs jobs in it. A job is a function of
// the program's table, called with the addresses of its input and of its output in the copy's
// memory, past the memory the copy's code uses; the input is copied in, the output handed back
// (transferred) with the job's number. The copy shares no memory with the program: the page
// need not be cross-origin isolated, and works opened from the disk. The worker's answer comes
// as an event, which the page's thread sees only once the program lets the browser run:
// finishing a job always waits for a turn. The answer says when the job ended, on the clock both
// threads share (performance.timeOrigin + performance.now()), and how long the worker had been
// idle before it, so that the program learns which side waited for the other. The worker runs
// its jobs in the order they were handed over. A job queued goes behind the jobs under way; a
// job started abandons them: the worker still runs the abandoned ones (it sees the next message
// only then), but their answers, whose numbers are no longer under way, are dropped, their
// output freed with them.

mergeInto(LibraryManager.library, {
  $QuildraAside: {
    worker: null,
    failed: false,  // once the worker failed, the program draws everything itself
    underWay: [],   // the numbers of the jobs under way, the earliest first: the only ones whose answers are taken
    answers: {},    // the worker's answers to those jobs by number, {number, output, ended, idle}, once they came
    wake: null,     // resumes the program waiting for the earliest job's answer, or for the worker's failure
    whoWaited: 0,   // over the job last finished: 1 the program, 2 the worker, 0 neither (platform::AsideWait)
    // The worker's idle time before a job, in milliseconds, past which it waited for the job: less
    // is the time it takes to go from one job's message to the next, at the clock's resolution.
    idleEnough: 0.25,

    // The worker's script, as a function: its text is the script.
    copy: function() {
      let exports = null;
      let base = 0;  // where the jobs' output, then input, start in the copy's memory
      let room = 0;
      let free = 0;  // when the worker was last done with a job, on the shared clock; 0 before the first
      const now = () => performance.timeOrigin + performance.now();
      self.onmessage = ({data}) => {
        try {
          if (data.code) {
            const imports = {};
            for (const {module, name, kind} of WebAssembly.Module.imports(data.code)) {
              if (kind !== 'function') throw new Error(`the program imports a ${kind}`);
              imports[module] = imports[module] || {};
              imports[module][name] = () => {
                throw new Error(`a job called the page (${module}.${name})`);
              };
            }
            exports = new WebAssembly.Instance(data.code, imports).exports;
            return;
          }
          const idle = free ? now() - free : 0;
          const memory = Object.values(exports).find((e) => e instanceof WebAssembly.Memory);
          const table = Object.values(exports).find((e) => e instanceof WebAssembly.Table);
          const bytes = data.outputBytes + data.input.byteLength;
          if (room < bytes) {
            const pages = Math.ceil(bytes / 65536);
            base = memory.grow(pages) * 65536;
            room = pages * 65536;
          }
          new Uint8Array(memory.buffer, base + data.outputBytes, data.input.byteLength).set(new Uint8Array(data.input));
          table.get(data.job)(base + data.outputBytes, base);
          const output = memory.buffer.slice(base, base + data.outputBytes);
          self.postMessage({number: data.number, output, ended: now(), idle}, [output]);
          free = now();
        } catch (error) {
          self.postMessage({error: String(error)});
        }
      };
    },

    start: function() {
      const url = URL.createObjectURL(new Blob([`(${QuildraAside.copy})();`], {type: 'text/javascript'}));
      const worker = new Worker(url);
      worker.onmessage = ({data}) => {
        URL.revokeObjectURL(url);
        worker.onmessage = ({data}) => QuildraAside.answered(data);
        QuildraAside.answered(data);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        QuildraAside.answered({error: event.message || 'the worker failed'});
      };
      worker.postMessage({code: Module['quildraCode']});
      QuildraAside.worker = worker;
    },

    answered: function(answer) {
      const aside = QuildraAside;
      if (answer.error) {
        console.error(`The second core's worker failed: ${answer.error}`);
        aside.failed = true;
        if (aside.worker) aside.worker.terminate();
        aside.worker = null;
      } else {
        if (!aside.underWay.includes(answer.number)) return;
        aside.answers[answer.number] = answer;
        if (answer.number !== aside.underWay[0]) return;
      }
      const wake = aside.wake;
      aside.wake = null;
      if (wake) wake();
    },
  },

  quildra_aside_possible: function() {
    return typeof Worker === 'function' && typeof Blob === 'function' && typeof URL === 'function' &&
      typeof URL.createObjectURL === 'function' && Module['quildraCode'] instanceof WebAssembly.Module ? 1 : 0;
  },

  quildra_aside_start__deps: ['$QuildraAside'],
  quildra_aside_start: function(number, job, input, inputBytes, outputBytes, behind) {
    const aside = QuildraAside;
    if (aside.failed) return 0;
    try {
      if (!aside.worker) aside.start();
    } catch (error) {
      aside.answered({error: String(error)});
      return 0;
    }
    if (!behind) {
      aside.underWay = [];
      aside.answers = {};
    }
    aside.underWay.push(number);
    const copied = HEAPU8.slice(input, input + inputBytes).buffer;
    aside.worker.postMessage({number, job, input: copied, outputBytes}, [copied]);
    return 1;
  },

  quildra_aside_finish__deps: ['$QuildraAside'],
  quildra_aside_finish: function(output, outputBytes) {
    const asked = performance.timeOrigin + performance.now();
    return Asyncify.handleSleep((wakeUp) => {
      const aside = QuildraAside;
      const take = () => {
        const number = aside.underWay.shift();
        const answer = aside.answers[number];
        delete aside.answers[number];
        if (aside.failed) {
          wakeUp(0);
          return;
        }
        HEAPU8.set(new Uint8Array(answer.output, 0, outputBytes), output);
        aside.whoWaited = answer.ended > asked ? 1 : answer.idle > aside.idleEnough ? 2 : 0;
        wakeUp(1);
      };
      if (aside.failed || aside.underWay[0] in aside.answers) {
        take();
      } else {
        aside.wake = take;
      }
    });
  },

  quildra_aside_who_waited__deps: ['$QuildraAside'],
  quildra_aside_who_waited: function() {
    return QuildraAside.whoWaited;
  },
});
