// Loads pages cold (a fresh browsing context each time) in Debian's headless Chromium,
// in turn, and reports for each the medians: time from navigation to the first frame
// the program drew, memory held once loaded, and animation frames asked for over 3 s
// at rest; then the first page's first frame against each other's.
// Usage: node web_bench.mjs RUNS NAME=PAGE_FOLDER NAME=PAGE_FOLDER...
import { launch, serve } from "../tests/web/harness.mjs";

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
  Object.values(servers).forEach((server) => server.close());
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
