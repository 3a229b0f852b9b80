// Loads pages cold (a fresh browsing context each time) in Debian's headless Chromium,
// in turn, and reports for each the medians: time from navigation to the first frame
// the program drew, memory held once loaded, and animation frames asked for over 3 s
// at rest; then the first page's first frame against each other's. Then the main
// thread's work at rest (the first page's states, a native text field's blinking caret
// as the floor), and loads on an emulated slow Chromebook.
// Usage: node web_bench.mjs RUNS NAME=PAGE_FOLDER NAME=PAGE_FOLDER...
import { statSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { launch, places, serve } from "../tests/web/harness.mjs";

const [runsText, ...named] = process.argv.slice(2);
const runs = Number(runsText || 5);
const pages = named.map((entry) => entry.split("="));

// Before the page's scripts: note the first WebGL draw, then the frame that shows it,
// and count animation frames.
function instrument() {
  window.animationFrames = 0;
  const requestAnimationFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    window.animationFrames += 1;
    return requestAnimationFrame(callback);
  };
  for (const type of [WebGLRenderingContext, WebGL2RenderingContext])
    for (const name of ["drawArrays", "drawElements"]) {
      const draw = type.prototype[name];
      type.prototype[name] = function (...args) {
        if (window.firstDraw === undefined) {
          window.firstDraw = performance.now();
          requestAnimationFrame(() => (window.firstFrame = performance.now()));
        }
        return draw.apply(this, args);
      };
    }
  let create;
  Object.defineProperty(window, "createQtAppInstance", {
    configurable: true,
    get: () => create && ((config) => create(config).then((module) => (window.program = module))),
    set: (value) => (create = value),
  });
}

async function load(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(instrument);
  const tab = await context.newPage();
  await tab.goto(url);
  await tab.waitForFunction(() => window.firstFrame !== undefined, null, { timeout: 60000 });
  const firstFrame = await tab.evaluate(() => window.firstFrame);
  await tab.waitForTimeout(1000);
  const rest = await tab.evaluate(async () => {
    const before = window.animationFrames;
    await new Promise((resolve) => setTimeout(resolve, 3000));
    return window.animationFrames - before;
  });
  const memory = await tab.evaluate(() => ({
    wasm: window.program && window.program.HEAP8 ? window.program.HEAP8.length : 0,
    js: performance.memory ? performance.memory.usedJSHeapSize : 0,
  }));
  await context.close();
  return { firstFrame, rest, memory: memory.wasm + memory.js };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The renderer's main-thread work, in ms, over `seconds` from now.
async function mainThreadWork(context, tab, seconds = 5) {
  const cdp = await context.newCDPSession(tab);
  await cdp.send("Performance.enable");
  const taskTime = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration").value;
  const before = await taskTime();
  await tab.waitForTimeout(seconds * 1000);
  return 1000 * ((await taskTime()) - before);
}

// The states a pupil leaves the window in, each reached from the start screen, and
// how long after the last input the 5 s measure starts.
const restingStates = {
  "start screen": { steps: [], after: 1.5 },
  "caret in a box": { steps: [places.nouvelleConsigne], after: 1.5 },
  "caret in a box, 10 s on": { steps: [places.nouvelleConsigne], after: 11 },
  "advice bubble open": { steps: [places.nouvelleConsigne, places.validerFirst], after: 1.5 },
};

async function restingWork(browser, url, ratio, steps, after) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: ratio });
  const tab = await context.newPage();
  if (url) {
    await tab.goto(url);
    await tab.waitForSelector("#screen.shown", { timeout: 60000 });
    const canvas = await tab.locator("#screen canvas").boundingBox();
    for (const [x, y] of steps)
      await tab.mouse.click(canvas.x + x, canvas.y + y);
  } else {
    await tab.setContent('<input aria-label="floor" style="font: 20px sans-serif">');
    await tab.focus("input");
  }
  await tab.waitForTimeout(after * 1000);
  const work = await mainThreadWork(context, tab);
  await context.close();
  return work;
}

// A cheap Chromebook on school Wi-Fi: processor 4 x slower, 20 Mbit/s, 40 ms.
async function slowLoad(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(instrument);
  const times = await slowVisit(context, url);
  await context.close();
  return times;
}

// One visit in `context` on the slow Chromebook: when the .wasm's last byte came and
// when the first frame showed, from navigation; where `kept`, the tab stays open until
// the page has been kept on the device.
async function slowVisit(context, url, kept = false) {
  const tab = await context.newPage();
  const cdp = await context.newCDPSession(tab);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await tab.goto(url);
  await tab.waitForFunction(() => window.firstFrame !== undefined, null, { timeout: 120000 });
  const times = await tab.evaluate(() => ({
    lastByte: performance.getEntriesByType("resource").find((entry) => entry.name.endsWith(".wasm")).responseEnd,
    firstFrame: window.firstFrame,
  }));
  if (kept)
    await tab.evaluate(() => navigator.serviceWorker.ready);
  await tab.close();
  return times;
}

// A first visit, then a repeat visit from the device's copy, in a browser profile of
// their own on disk; what the server sent for the repeat visit, in bytes.
async function firstAndRepeat(folder) {
  const server = await serve({ root: folder });
  const profile = mkdtempSync(path.join(tmpdir(), "velmorant5-bench-"));
  const context = await launch([], profile);
  try {
    await context.addInitScript(instrument);
    const first = await slowVisit(context, server.url, true);
    const asked = server.requests.length;
    const repeat = await slowVisit(context, server.url);
    const sent = server.requests.slice(asked).reduce((bytes, asked) => {
      const name = asked.replace(/^\/velmorant5\//, "") || "index.html";
      return bytes + statSync(path.join(folder, name)).size;
    }, 0);
    return { first, repeat, sent, files: server.requests.slice(asked) };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
    server.close();
  }
}

const servers = {};
const samples = {};
for (const [name, folder] of pages) {
  servers[name] = await serve({ root: folder });
  samples[name] = [];
}
const browser = await launch();
try {
  for (let i = 0; i < runs; ++i)
    for (const [name] of pages)
      samples[name].push(await load(browser, servers[name].url));
} finally {
  await browser.close();
}
const firstFrame = (name) => median(samples[name].map((x) => x.firstFrame));
const width = Math.max(...pages.map(([name]) => name.length)) + 1;
for (const [name] of pages) {
  const s = samples[name];
  console.log(`${name.padEnd(width)} first frame ${firstFrame(name).toFixed(0)} ms, ` +
              `memory ${(median(s.map((x) => x.memory)) / 1048576).toFixed(1)} MiB, ` +
              `animation frames over 3 s at rest ${median(s.map((x) => x.rest))}`);
}
const [first, ...others] = pages.map(([name]) => name);
for (const other of others)
  console.log(`first frame, ${first} / ${other}: ${(firstFrame(first) / firstFrame(other)).toFixed(3)}`);

const floor = (samples) => median(samples).toFixed(0).padStart(5);
console.log("\n== main thread's work at rest over 5 s (ms, medians)");
const restBrowser = await launch();
try {
  for (const ratio of [1, 3]) {
    const native = [];
    for (let i = 0; i < runs; ++i)
      native.push(await restingWork(restBrowser, null, ratio, [], 1.5));
    console.log(`ratio ${ratio}: native text field's caret ${floor(native)}`);
    for (const [state, { steps, after }] of Object.entries(restingStates)) {
      const work = [];
      for (let i = 0; i < runs; ++i)
        work.push(await restingWork(restBrowser, servers[first].url, ratio, steps, after));
      console.log(`ratio ${ratio}: ${first} ${state.padEnd(24)} ${floor(work)}  (${(median(work) / median(native)).toFixed(1)} x native)`);
    }
  }

} finally {
  await restBrowser.close();
}

// A browser of its own, the pages loaded in turn, so that a drift of the machine's
// speed falls on all of them alike.
console.log("\n== slow Chromebook: processor 4 x slower, 20 Mbit/s, 40 ms (ms from navigation, medians)");
const slowBrowser = await launch();
try {
  for (const compressing of [false, true]) {
    const slowServers = Object.fromEntries(
      await Promise.all(pages.map(async ([name, folder]) => [name, await serve({ root: folder, compressing })])));
    const loads = Object.fromEntries(pages.map(([name]) => [name, []]));
    for (let i = 0; i < runs; ++i)
      for (const [name] of pages)
        loads[name].push(await slowLoad(slowBrowser, slowServers[name].url));
    Object.values(slowServers).forEach((server) => server.close());
    for (const [name] of pages) {
      const lastByte = median(loads[name].map((x) => x.lastByte));
      const gap = median(loads[name].map((x) => x.firstFrame - x.lastByte));
      console.log(`${compressing ? "compressing" : "plain"} server, ${name.padEnd(width)} .wasm last byte ` +
                  `${lastByte.toFixed(0)}, first frame ${median(loads[name].map((x) => x.firstFrame)).toFixed(0)}, ` +
                  `first frame after the last byte ${gap.toFixed(0)}`);
    }
  }
} finally {
  await slowBrowser.close();
}

console.log("\n== slow Chromebook, first and repeat visit (ms from navigation, medians; plain server)");
const visits = [];
for (let i = 0; i < runs; ++i)
  visits.push(await firstAndRepeat(pages[0][1]));
const gapOf = (x) => x.firstFrame - x.lastByte;
for (const which of ["first", "repeat"])
  console.log(`${which.padEnd(6)} visit: .wasm last byte ${median(visits.map((v) => v[which].lastByte)).toFixed(0)}, ` +
              `first frame ${median(visits.map((v) => v[which].firstFrame)).toFixed(0)}, ` +
              `first frame after the last byte ${median(visits.map((v) => gapOf(v[which]))).toFixed(0)}`);
console.log(`repeat visit / first visit, first frame after the last byte: ` +
            `${(median(visits.map((v) => gapOf(v.repeat))) / median(visits.map((v) => gapOf(v.first)))).toFixed(2)}; ` +
            `sent by the server for a repeat visit: ${median(visits.map((v) => v.sent))} bytes ` +
            `(${[...new Set(visits.flatMap((v) => v.files))].join(", ") || "nothing"})`);
Object.values(servers).forEach((server) => server.close());
