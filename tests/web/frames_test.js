// The page's module against the program itself: for every run of
// key_scripts.js the module is driven key by key, as the page drives it,
// and every frame it hands over (one at each key wait, and the last screen
// when the program ends) must equal, pixel for pixel, the picture
//   zorvantic --keys FIRST_K_KEYS --png OUT --size 640x400
// saves when its keys run out at that same wait.
//
//   node frames_test.js build/web/zorvantic.js build/default/zorvantic WORK_DIR
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { keysOf, RUNS, TODAY } = require('./key_scripts.js');
const { pngPixels } = require('./png_pixels.js');

const [modulePath, programPath, workDir] = process.argv.slice(2).map((given) => path.resolve(given));
const createZorvantic = require(modulePath);
const PARALLEL = Math.max(1, Math.min(4, os.cpus().length));
const KEYS_RAN_OUT = 3;

// The module run on the keys: its frames in order (RGBA copies) and whether
// the program ended, and after how many keys.
async function webFrames(run, keys) {
  const frames = [];
  let endedAfter = null;
  let finish;
  const done = new Promise((resolve) => { finish = resolve; });
  let next = 0;
  let module = null;
  let keyName = 0;
  const browserKeys = keys.map((key) => key.browser);
  module = await createZorvantic({
    zorvanticShowFrame(pixels, width, height) {
      if (width !== 640 || height !== 400) throw new Error(`frame of ${width}x${height}`);
      frames.push(Uint8Array.from(pixels));
    },
    zorvanticNextKey() {
      if (next >= browserKeys.length) {
        finish();
        return new Promise(() => {});  // the keys are over: the program sleeps for good
      }
      // As the page asks: the key's name through a buffer of the module's heap.
      keyName = keyName || module._malloc(64);
      module.stringToUTF8(browserKeys[next], keyName, 64);
      const packed = module._zorvantic_pc_key(keyName, 0);
      if (packed < 0) throw new Error(`the page would not pass the key ${browserKeys[next]}`);
      next += 1;
      return Promise.resolve(packed);
    },
    zorvanticEnded(status) {
      endedAfter = next;
      if (status !== 0) throw new Error(`ended with status ${status}`);
      finish();
    },
    print: () => {},
    printErr: (text) => process.stderr.write(`${text}\n`),
  });
  module.callMain([run.language, TODAY]);
  await done;
  return { frames, endedAfter };
}

function nativePicture(run, keys, count, index) {
  const base = path.join(workDir, `${index}-${count}`);
  fs.writeFileSync(`${base}.keys`, keys.slice(0, count).map((key) => key.script).join(''));
  return new Promise((resolve, reject) => {
    // Run in the work directory, which holds no help file: the program
    // finds the build tree's copies of data/, the files the page carries.
    childProcess.execFile(programPath,
      ['--keys', `${base}.keys`, '--png', `${base}.png`, '--size', '640x400', '--today', TODAY, '--language', run.language],
      { cwd: workDir }, (error) => {
        const status = error ? error.code : 0;
        try {
          resolve({ status, picture: pngPixels(fs.readFileSync(`${base}.png`)) });
        } catch (failure) {
          reject(new Error(`${run.name}, ${count} keys: status ${status}, no picture: ${failure.message}`));
        }
      });
  });
}

async function inParallel(jobs) {
  const results = new Array(jobs.length);
  let next = 0;
  async function worker() {
    while (next < jobs.length) {
      const mine = next++;
      results[mine] = await jobs[mine]();
    }
  }
  await Promise.all(Array.from({ length: PARALLEL }, worker));
  return results;
}

// The first differing pixel, or null.
function firstDifference(rgba, picture) {
  if (picture.width !== 640 || picture.height !== 400) return `the picture is ${picture.width}x${picture.height}`;
  for (let i = 0; i < 640 * 400; ++i) {
    for (let c = 0; c < 3; ++c) {
      if (rgba[i * 4 + c] !== picture.rgb[i * 3 + c]) {
        return `pixel (${i % 640}, ${Math.floor(i / 640)}): page ${Array.from(rgba.subarray(i * 4, i * 4 + 3))}, ` +
               `--png ${Array.from(picture.rgb.subarray(i * 3, i * 3 + 3))}`;
      }
    }
    if (rgba[i * 4 + 3] !== 255) return `pixel (${i % 640}, ${Math.floor(i / 640)}) is not opaque`;
  }
  return null;
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  let failures = 0;
  let compared = 0;
  for (const [index, run] of RUNS.entries()) {
    const keys = keysOf(run.keys);
    const { frames, endedAfter } = await webFrames(run, keys);
    // A frame at every wait: with k keys given, the k-th wait (k = 0, 1, ...)
    // or, once the program has ended, its last screen.
    const counts = frames.map((_, k) => Math.min(k, keys.length));
    const expectedFrames = endedAfter === null ? keys.length + 1 : endedAfter + 1;
    if (frames.length !== expectedFrames) {
      console.log(`FAIL ${run.name}: ${frames.length} frames for ${expectedFrames} waits`);
      failures += 1;
      continue;
    }
    const natives = await inParallel(counts.map((count) => () => nativePicture(run, keys, count, index)));
    let runFailed = false;
    for (const [k, native] of natives.entries()) {
      const last = endedAfter !== null && k === frames.length - 1;
      const wantStatus = last ? 0 : KEYS_RAN_OUT;
      const problem = native.status !== wantStatus ? `the program's status is ${native.status}, not ${wantStatus}`
                                                   : firstDifference(frames[k], native.picture);
      compared += 1;
      if (problem) {
        console.log(`FAIL ${run.name}: frame ${k} (after ${keys.slice(0, counts[k]).map((key) => key.script).join('')}): ${problem}`);
        runFailed = true;
        break;
      }
    }
    if (endedAfter !== null && endedAfter !== keys.length) {
      console.log(`FAIL ${run.name}: the program ended after ${endedAfter} of ${keys.length} keys`);
      runFailed = true;
    }
    if (runFailed) failures += 1;
    else console.log(`ok   ${run.name}: ${frames.length} frames${endedAfter !== null ? ', ended' : ''}`);
  }
  console.log(`${compared} frames compared, ${failures} of ${RUNS.length} runs failed`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
