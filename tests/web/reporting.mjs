// What the page tells a learning platform, on its own, in Node: the page's own script
// (web/page/velmorant5-scorm.js, a module) run with a stand-in for its window, the frames
// above it and its clock, and a runtime that keeps every call, as a platform's would. Each row is
// a visit a class makes: what the platform already holds, how it nests the page, how its
// runtime answers, what the pupil does; then what the platform must have been told.
// Usage: node --experimental-vm-modules reporting.mjs (the page's module in a context of its own)
import { readFileSync } from "node:fs";
import vm from "node:vm";
import { attempt, anyFailed } from "./engines.mjs";
import { check } from "./harness.mjs";

const script = readFileSync(new URL("../../web/page/velmorant5-scorm.js", import.meta.url), "utf8");

const methods = {
  12: { initialize: "LMSInitialize", get: "LMSGetValue", set: "LMSSetValue", commit: "LMSCommit",
        finish: "LMSFinish" },
  2004: { initialize: "Initialize", get: "GetValue", set: "SetValue", commit: "Commit", finish: "Terminate" },
};
const names = {
  12: { status: "cmi.core.lesson_status", raw: "cmi.core.score.raw", session: "cmi.core.session_time",
        response: "student_response" },
  2004: { status: "cmi.completion_status", raw: "cmi.score.raw", session: "cmi.session_time",
          response: "learner_response" },
};

// A platform's runtime of `edition`, holding `stored` from earlier visits; `answer` is
// what a call that worked answers (a runtime may answer the string "false").
function runtime(edition, { stored = {}, answer = "true" } = {}) {
  const calls = [];
  const values = { ...stored };
  const api = {};
  for (const [call, method] of Object.entries(methods[edition]))
    api[method] = (element, value) => {
      calls.push([call, element, value]);
      if (call === "set")
        values[element] = value;
      return call === "get" ? values[element] ?? "" : answer;
    };
  return { api, calls, values };
}

// The page, where `above` are the frames above it up to the top (the nearest first),
// each with the runtimes it holds by name, and `opener` the window that opened it.
// The clock starts at 2027-01-04 10:00 and moves only when the test moves it.
function page({ above = [], opener = null } = {}) {
  let now = new Date(2027, 0, 4, 10, 0, 0).getTime();
  let timers = [];
  let nextTimer = 1;
  const listeners = {};
  const warnings = [];
  class Clock extends Date {
    constructor(...time) {
      super(...(time.length ? time : [now]));
    }
    static now() {
      return now;
    }
  }
  // The frames above the page, built from the top down: the top is its own parent.
  let frame = null;
  for (const runtimes of [...above].reverse()) {
    const parent = frame;
    frame = { ...runtimes };
    frame.parent = parent ?? frame;
  }
  const global = {
    self: null, console: { warn: (text) => warnings.push(text) }, Date: Clock,
    document: { hidden: false },
    parent: frame, opener,
    setTimeout: (work, delay = 0) => (timers.push({ id: nextTimer, at: now + delay, work }), nextTimer++),
    clearTimeout: (id) => (timers = timers.filter((timer) => timer.id !== id)),
    addEventListener: (type, listener) => (listeners[type] ??= []).push(listener),
  };
  global.self = global;
  global.window = global;
  if (!above.length)
    global.parent = global;
  vm.createContext(global);
  const module = new vm.SourceTextModule(script, { context: global, identifier: "velmorant5-scorm.js" });
  const dispatch = (type, fields = {}) => (listeners[type] || []).forEach((listener) => listener({ type, ...fields }));
  // The clock moved by `milliseconds`, the timers due meanwhile run in turn.
  const wait = (milliseconds) => {
    const end = now + milliseconds;
    for (;;) {
      const due = timers.filter((timer) => timer.at <= end).sort((a, b) => a.at - b.at || a.id - b.id)[0];
      if (!due)
        break;
      timers = timers.filter((timer) => timer !== due);
      now = Math.max(now, due.at);
      due.work();
    }
    now = end;
  };
  return {
    // The page's module, run in this page's window, and its reporter.
    async reporter() {
      if (module.status === "unlinked") {
        await module.link(() => {
          throw new Error("velmorant5-scorm.js imports nothing");
        });
        await module.evaluate();
      }
      return module.namespace.learningPlatform();
    },
    wait, warnings, dispatch,
    // The pupil typing for `milliseconds`, a key every 150 ms.
    typing(milliseconds) {
      for (let spent = 0; spent < milliseconds; spent += 150) {
        dispatch("keydown", { key: "4" });
        dispatch("keyup", { key: "4" });
        wait(150);
      }
    },
    hide() {
      global.document.hidden = true;
      dispatch("visibilitychange");
    },
  };
}

// The page in a platform's frame, its runtime one frame up, as Moodle nests it.
const hosting = (edition, platform) =>
  page({ above: [{ [edition === 2004 ? "API_1484_11" : "API"]: platform.api }] });

// A row played in a platform's frame (`hosting`) whose runtime is `runtime(edition,
// options)`: `play(visit, platform, reporter)`.
const hosted = (edition, ...rest) => {
  const play = rest.pop();
  return () => {
    const platform = runtime(edition, ...rest);
    const visit = hosting(edition, platform);
    return { visit, platform, edition, play: (reporter) => play(visit, platform, reporter) };
  };
};

// Stage 1 (the five boxes) or 2 (the result) of 7(3x-2) judged, as the window tells it.
const boxes = ["7", "3x", "-", "7", "2"];
const stage1 = (right, answers = right ? boxes : ["7", "3x", "+", "7", "2"]) =>
  ({ stage: 1, answers, expected: boxes, right });
const stage2 = (right, answer = right ? "21x-14" : "21x+14") =>
  ({ stage: 2, answers: [answer], expected: ["21x-14"], right });

// A whole exercise, a pause of reading between presses: its stages right at once, or
// the first stage `wrongFirst`.
function exercise(visit, reporter, { wrongFirst = false } = {}) {
  reporter.exerciseShown();
  visit.wait(5000);
  if (wrongFirst) {
    reporter.judged(stage1(false));
    visit.wait(5000);
  }
  reporter.judged(stage1(true));
  visit.wait(5000);
  reporter.judged(stage2(true));
  visit.wait(5000);
}

const lastValue = (calls, element) => calls.filter(([call, name]) => call === "set" && name === element).at(-1)?.[2];
const interaction = (calls, n, field) => lastValue(calls, `cmi.interactions.${n}.${field}`);

const rows = [
  ["a second visit to an attempt that already holds three answers numbers its own from 3",
   hosted(12, { stored: { "cmi.interactions._count": "3" } }, (visit, platform, reporter) => {
    exercise(visit, reporter);
    reporter.finish(true);
    check(interaction(platform.calls, 3, "id") === "exercice-1-etape-1-essai-1" &&
          interaction(platform.calls, 4, "id") === "exercice-1-etape-2-essai-1" &&
          !platform.calls.some(([, element]) => /^cmi\.interactions\.[0-2]\./.test(element ?? "")),
          `the answers told: ${platform.calls.filter(([, e]) => /interactions\.\d+\.id/.test(e ?? ""))
            .map(([, e, v]) => `${e}=${v}`)}`);
  })],
  ...[[12, "passed"], [12, "completed"], [2004, "completed"]].map(([edition, status]) => [
    `a SCORM ${edition} status "${status}" from an earlier visit is kept through a visit that finishes nothing`,
    hosted(edition, { stored: { [names[edition].status]: status } }, (visit, platform, reporter) => {
      reporter.exerciseShown();
      reporter.judged(stage1(false));
      visit.wait(5000);
      reporter.finish(true);
      check(lastValue(platform.calls, names[edition].status) === undefined,
            `the status set to ${lastValue(platform.calls, names[edition].status)}`);
    })]),
  ["a status never set before goes from incomplete to completed, once", hosted(12, (visit, platform, reporter) => {
    exercise(visit, reporter);
    exercise(visit, reporter);
    reporter.finish(true);
    const statuses = platform.calls.filter(([call, e]) => call === "set" && e === names[12].status).map(([, , v]) => v);
    check(statuses.join() === "incomplete,completed", `the statuses set: ${statuses}`);
  })],
  ["a page left right after Valider tells that press, the score and the end before it is gone",
   hosted(12, (visit, platform, reporter) => {
    reporter.exerciseShown();
    visit.wait(3000);
    reporter.judged(stage1(true));
    visit.typing(2000);
    reporter.judged(stage2(true));
    reporter.finish(true); // the tab closed at once
    const { calls } = platform;
    check(interaction(calls, 1, "result") === "correct" && lastValue(calls, names[12].raw) === "100" &&
          calls.at(-2)[0] === "commit" && calls.at(-1)[0] === "finish" &&
          calls.findIndex(([call]) => call === "finish") === calls.length - 1,
          `the calls: ${JSON.stringify(calls.slice(-6))}`);
  })],
  ["the press itself, and the pupil's typing after it, call nothing; the pause after them tells all",
   hosted(12, (visit, platform, reporter) => {
    reporter.exerciseShown();
    visit.typing(3000);
    const before = platform.calls.length;
    reporter.judged(stage1(false));
    check(platform.calls.length === before, `the press made ${platform.calls.length - before} calls`);
    visit.typing(10000); // mending the boxes at once, without a pause
    check(platform.calls.length === before, `the runtime was called while the pupil typed: ${
      JSON.stringify(platform.calls.slice(before, before + 3))}`);
    visit.wait(6000);
    check(interaction(platform.calls, 0, "result") === "wrong" && platform.calls.at(-1)[0] === "commit",
          `after a pause: ${JSON.stringify(platform.calls.slice(before))}`);
    reporter.finish(true);
  })],
  ["a key pressed during the calls stops the rest until the next pause", hosted(12, (visit, platform, reporter) => {
    reporter.exerciseShown();
    visit.typing(3000);
    reporter.judged(stage1(false));
    const pressed = platform.calls.length;
    visit.wait(3100); // the pupil reads the owl's words: the first calls go out
    const first = platform.calls.length;
    visit.typing(5000);
    const during = platform.calls.length;
    visit.wait(6000);
    check(first > pressed && during - first <= 1 && platform.calls.length > during &&
          platform.calls.at(-1)[0] === "commit",
          `calls: ${first - pressed} in the pause, ${during - first} while the pupil typed again, ` +
          `${platform.calls.length - during} in the next pause`);
    reporter.finish(true);
  })],
  ["a page hidden tells at once what is owed", hosted(2004, (visit, platform, reporter) => {
    reporter.exerciseShown();
    visit.typing(2000);
    reporter.judged(stage1(true));
    visit.hide();
    check(interaction(platform.calls, 0, "result") === "correct" && platform.calls.at(-1)[0] === "commit",
          `hidden: ${JSON.stringify(platform.calls.slice(-3))}`);
    reporter.finish(true);
  })],
  ["the score counts the exercises finished, not those shown", hosted(12, (visit, platform, reporter) => {
    reporter.exerciseShown(); // left at its first stage for a new one
    reporter.judged(stage1(true));
    exercise(visit, reporter, { wrongFirst: true });
    exercise(visit, reporter);
    reporter.finish(true);
    check(lastValue(platform.calls, names[12].raw) === "75" &&
          lastValue(platform.calls, "cmi.core.lesson_location") === "exercices terminés : 2",
          `score ${lastValue(platform.calls, names[12].raw)}, ${lastValue(platform.calls, "cmi.core.lesson_location")}`);
  })],
  ["an empty box is told as _", hosted(12, (visit, platform, reporter) => {
    reporter.exerciseShown();
    reporter.judged(stage1(false, ["7", "", "-", "7", "2"]));
    reporter.finish(true);
    check(interaction(platform.calls, 0, names[12].response) === "7×_-7×2",
          `told: ${interaction(platform.calls, 0, names[12].response)}`);
  })],
  ...[[12, 255], [2004, 250]].map(([edition, length]) => [
    `an overlong answer is cut at SCORM ${edition}'s ${length} characters`,
    hosted(edition, (visit, platform, reporter) => {
      reporter.exerciseShown();
      reporter.judged(stage1(true));
      reporter.judged(stage2(false, "21x-14" + "0".repeat(300)));
      reporter.finish(true);
      const told = interaction(platform.calls, 1, names[edition].response);
      check(told === ("21x-14" + "0".repeat(300)).slice(0, length), `told ${told.length} characters`);
    })]),
  ["the runtime's string \"false\" is a failure, said once in the console, and the play goes on",
   hosted(12, { answer: "false" }, (visit, platform, reporter) => {
    exercise(visit, reporter);
    reporter.finish(true);
    check(visit.warnings.length === 1 && /answered false/.test(visit.warnings[0]),
          `the console: ${JSON.stringify(visit.warnings)}`);
    check(platform.calls.at(-1)[0] === "finish", "the session was not ended");
  })],
  ...[["three frames up", { above: [{}, {}, "API"] }], ["one frame up", { above: ["API"] }],
      ["in the window that opened the page, two frames up", { above: [], opener: "two up" }]].map(([where, layout]) => [
    `the runtime is found ${where}`, () => {
      const platform = runtime(12);
      const place = (slot) => (slot === "API" ? { API: platform.api } : slot);
      const opener = layout.opener ? { parent: { parent: null, API: platform.api } } : null;
      if (opener)
        opener.parent.parent = opener.parent;
      const visit = page({ above: layout.above.map(place), opener });
      return { visit, platform, play(reporter) {
        check(reporter, "no runtime found");
        reporter.finish(true);
        check(platform.calls[0]?.[0] === "initialize", `the calls: ${JSON.stringify(platform.calls)}`);
      } };
    }]),
  ["a platform that gives both runtimes is spoken to in SCORM 2004", () => {
    const old = runtime(12);
    const platform = runtime(2004);
    const visit = page({ above: [{ API: old.api }, { API_1484_11: platform.api }] });
    return { visit, platform, edition: 2004, play(reporter) {
      reporter.finish(true);
      check(old.calls.length === 0 && platform.calls[0][0] === "initialize",
            `1.2: ${old.calls.length} calls, 2004: ${platform.calls.length}`);
    } };
  }],
  ["each answer's time counts from the stage's opening or the try before, not the exercise's start",
   hosted(12, (visit, platform, reporter) => {
    reporter.exerciseShown();
    visit.wait(10000);
    reporter.judged(stage1(false));
    visit.wait(15000);
    reporter.judged(stage1(true));
    visit.wait(20000);
    reporter.judged(stage2(true));
    reporter.finish(true);
    const latencies = [0, 1, 2].map((n) => interaction(platform.calls, n, "latency"));
    check(latencies.join() === "0000:00:10.00,0000:00:15.00,0000:00:20.00", `latencies ${latencies}`);
  })],
  ...[[12, 3665120, "0001:01:05.12"], [2004, 3665123, "PT1H1M5.12S"], [2004, 59999, "PT1M0S"],
      [12, 59999, "0000:01:00.00"], [2004, 5126, "PT5.13S"]].map(([edition, spent, told]) => [
    `a session of ${spent} ms is told as SCORM ${edition}'s ${told}`, hosted(edition, (visit, platform, reporter) => {
      visit.wait(spent);
      reporter.finish(true);
      const time = lastValue(platform.calls, names[edition].session);
      check(time === told, `told ${time}`);
    })]),
];

for (const [name, make] of rows)
  await attempt(`Web.reporting, ${name}`, async () => {
    const { visit, platform, edition = 12, play } = make();
    // Every platform nests the page at least one frame down, unless the row says where.
    const reporter = await visit.reporter();
    check(reporter, "the page found no runtime");
    play(reporter);
    const { calls } = platform;
    // The SCORM order: Initialize first, Finish or Terminate once and last.
    check(calls[0]?.[0] === "initialize" && calls.filter(([call]) => call === "initialize").length === 1 &&
          calls.filter(([call]) => call === "finish").length === 1 && calls.at(-1)[0] === "finish",
          `the calls' order (SCORM ${edition}): ${JSON.stringify(calls.map(([call]) => call))}`);
  });

process.exitCode = anyFailed() ? 1 : 0;
