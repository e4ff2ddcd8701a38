// Checks the page's scripts against the program's boundary, at every build of the page: exits
// with 1 and says why when they differ. Run by Node.js:
//
//   node check_page_boundary.js page_boundary.json script.js ...
//
// page_boundary.json is the manifest page_boundary.cmake writes from page_boundary.table. The
// scripts (Emscripten's JavaScript libraries) must define exactly the table's functions, each in
// its script, with the table's parameters in the table's order, and suspend the program
// (Asyncify.handleSleep) in exactly the functions the table says suspend. When the scripts hold
// the protocol's element kinds (QuildraProtocol.elementKind, one per kind of control) and the window's
// (QuildraWindow.elementKinds), each kind must be in both. A library's object ($…) holds only
// what Emscripten writes out as it is: functions, arrays, plain objects and plain values (it
// writes a Map as {}).
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');

// What each script adds to Emscripten's library, by the script's file name.
function loadLibraries(files) {
  const libraries = new Map();
  for (const file of files) {
    const members = {};
    const context = {
      LibraryManager: {library: {}},
      mergeInto: (library, added) => Object.assign(members, added),
    };
    vm.runInNewContext(fs.readFileSync(file, 'utf8'), context, {filename: file});
    libraries.set(path.basename(file), members);
  }
  return libraries;
}

// The names of a function's parameters, in order.
function parametersOf(fn) {
  const list = /^[^(]*\(([^)]*)\)/.exec(String(fn))[1];
  return list.split(',').map((p) => p.trim()).filter((p) => p !== '');
}

function suspends(fn) {
  return /\bAsyncify\.handle(Sleep|Async)\b/.test(String(fn));
}

// The program calls the functions of the library: neither the library's own objects ($…) nor the
// settings of a function (name__deps and the like).
function isFunctionOfTheProgram(name, value) {
  return typeof value === 'function' && !name.startsWith('$') && !name.includes('__');
}

function check(manifest, libraries) {
  const faults = [];
  const table = manifest.table;
  const listed = new Map(manifest.functions.map((f) => [f.name, f]));
  for (const f of manifest.functions) {
    const library = libraries.get(f.library);
    if (!library) {
      faults.push(`${f.name}: its script ${f.library} was not given`);
      continue;
    }
    const fn = library[f.name];
    if (typeof fn !== 'function') {
      faults.push(`${f.name}: in ${table}, not defined by ${f.library}`);
      continue;
    }
    const parameters = parametersOf(fn);
    if (parameters.join(', ') !== f.parameters.join(', ')) {
      faults.push(`${f.name}: ${table} gives (${f.parameters.join(', ')}), ` +
                  `${f.library} (${parameters.join(', ')})`);
    }
    if (suspends(fn) !== f.suspends) {
      faults.push(f.suspends ? `${f.name}: ${table} says it suspends, ${f.library} does not` :
                               `${f.name}: suspends in ${f.library}, not so in ${table}`);
    }
  }
  for (const [file, members] of libraries) {
    for (const [name, value] of Object.entries(members)) {
      if (!isFunctionOfTheProgram(name, value)) continue;
      const entry = listed.get(name);
      if (!entry) {
        faults.push(`${name}: defined by ${file}, not in ${table}`);
      } else if (entry.library !== file) {
        faults.push(`${name}: defined by ${file}, in ${table} under ${entry.library}`);
      }
    }
  }
  faults.push(...checkElementKinds(libraries));
  for (const [file, members] of libraries) {
    for (const [name, value] of Object.entries(members)) {
      if (!name.startsWith('$')) continue;
      faults.push(...checkWrittenAsItIs(name.slice(1), value).map((fault) => `${file}: ${fault}`));
    }
  }
  return faults;
}

// The parts of `value` that Emscripten would not write out as they are.
function checkWrittenAsItIs(where, value) {
  if (value === null || typeof value !== 'object') return [];
  const prototype = Object.getPrototypeOf(value);
  if (prototype !== null && prototype.constructor.name !== 'Object' && prototype.constructor.name !== 'Array') {
    return [`${where}: a ${prototype.constructor.name}, which Emscripten writes out as a plain object`];
  }
  return Object.entries(value).flatMap(([key, part]) => checkWrittenAsItIs(`${where}.${key}`, part));
}

// Each element kind of the protocol has its element in the window's script, and no other.
function checkElementKinds(libraries) {
  const merged = Object.assign({}, ...libraries.values());
  const protocol = merged.$QuildraProtocol;
  const window = merged.$QuildraWindow;
  if (!protocol || !window) return [];
  const numbered = Object.keys(protocol.elementKind || {});
  const made = Object.keys(window.elementKinds || {});
  return [
    ...numbered.filter((k) => !made.includes(k)).map((k) => `element kind ${k}: no element in QuildraWindow.elementKinds`),
    ...made.filter((k) => !numbered.includes(k)).map((k) => `element kind ${k}: not a kind of control (QUILDRA_CONTROL_KINDS)`),
  ];
}

function main(args) {
  if (args.length < 2) {
    console.error('usage: check_page_boundary.js page_boundary.json script.js ...');
    return 2;
  }
  const manifest = JSON.parse(fs.readFileSync(args[0], 'utf8'));
  const faults = check(manifest, loadLibraries(args.slice(1)));
  for (const fault of faults) console.error(`page boundary: ${fault}`);
  return faults.length === 0 ? 0 : 1;
}

process.exitCode = main(process.argv.slice(2));
