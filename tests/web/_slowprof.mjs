import { launch, serve } from "/work/main/tests/web/harness.mjs";
const folder = process.argv[2];
const server = await serve({ root: folder });
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
await context.addInitScript(() => {
  for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) for (const name of ["drawArrays", "drawElements"]) {
    const draw = type.prototype[name];
    type.prototype[name] = function (...args) { if (window.firstDraw === undefined) { window.firstDraw = performance.now(); requestAnimationFrame(() => (window.firstFrame = performance.now())); } return draw.apply(this, args); };
  }
});
const tab = await context.newPage();
const cdp = await context.newCDPSession(tab);
await cdp.send("Network.enable");
await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 });
await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
await cdp.send("Profiler.enable"); await cdp.send("Profiler.setSamplingInterval", { interval: 500 }); await cdp.send("Profiler.start");
await tab.goto(server.url);
await tab.waitForFunction(() => window.firstFrame !== undefined, null, { timeout: 120000 });
const { profile: p } = await cdp.send("Profiler.stop");
const t = await tab.evaluate(() => ({ lastByte: performance.getEntriesByType("resource").find((e) => e.name.endsWith(".wasm")).responseEnd, firstDraw: window.firstDraw, firstFrame: window.firstFrame, origin: performance.timeOrigin }));
console.log(t);
const byId = new Map(p.nodes.map((n) => [n.id, n]));
const parent = new Map(); for (const n of p.nodes) for (const c of n.children || []) parent.set(c, n.id);
// sample times
let time = p.startTime; const self = new Map(); const total = new Map();
const profileStartMs = null;
p.samples.forEach((id, i) => {
  time += p.timeDeltas[i];
  const dt = (p.timeDeltas[i + 1] || 0) / 1000;
  let n = byId.get(id); const k = `${n.callFrame.functionName || "(anon)"}`;
  self.set(k, (self.get(k) || 0) + dt);
  const seen = new Set(); let cur = id;
  while (cur !== undefined) { const nn = byId.get(cur); const kk = nn.callFrame.functionName || "(anon)"; if (!seen.has(kk)) { seen.add(kk); total.set(kk, (total.get(kk) || 0) + dt); } cur = parent.get(cur); }
});
const want = ["TForm1::TForm1(QWidget*)", "main", "QWasmIntegration::QWasmIntegration()", "QGuiApplicationPrivate::createEventDispatcher()", "QPushButton::paintEvent(QPaintEvent*)"];
const childTotals = new Map();
{
  let tt = p.startTime;
  p.samples.forEach((id, i) => {
    const dt = (p.timeDeltas[i + 1] || 0) / 1000;
    const chain = []; let cur = id;
    while (cur !== undefined) { chain.push(byId.get(cur).callFrame.functionName || "(anon)"); cur = parent.get(cur); }
    chain.reverse();
    for (const w of want) { const at = chain.indexOf(w); if (at >= 0 && at + 1 < chain.length) { const k = w + " > " + chain[at + 1]; childTotals.set(k, (childTotals.get(k) || 0) + dt); } }
  });
}
[...childTotals].sort((a, b) => b[1] - a[1]).slice(0, 40).forEach(([k, v]) => console.log(v.toFixed(1).padStart(8), k));
console.log("== self");
[...self].sort((a, b) => b[1] - a[1]).slice(0, 30).forEach(([k, v]) => console.log(v.toFixed(1).padStart(8), k));
console.log("== total");
[...total].sort((a, b) => b[1] - a[1]).slice(0, 60).forEach(([k, v]) => console.log(v.toFixed(1).padStart(8), k));
await browser.close(); server.close();
