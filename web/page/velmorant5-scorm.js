// Tells the learning platform that launched the page (Moodle, Chamilo, an ENT's course
// space: any SCORM 1.2 or 2004 runtime) what the pupil did, for the teacher: each press
// of "Valider" with the boxes as written and as expected, the exercises finished, a
// score, the status and the time spent. Nothing else is read or sent, and nothing at all
// where no platform launched the page. The platform's faults never reach the exercise:
// a call that fails or throws is noted once in the console, and the exercise goes on.
const searchedLevels = 7; // parent frames looked through, as the usual search does

// The runtime object `name` in `start` or one of its parents, if any.
function runtimeAbove(start, name) {
  let frame = start;
  for (let level = 0; frame && level <= searchedLevels; ++level) {
    try {
      const runtime = frame[name];
      if (runtime && typeof runtime === "object")
        return runtime;
    } catch {
      // (a frame of another origin: not the platform's runtime)
    }
    let parent;
    try {
      parent = frame.parent;
    } catch {
      return null;
    }
    if (!parent || parent === frame)
      return null;
    frame = parent;
  }
  return null;
}

// The platform's runtime: in the frames above the page, then in the window that opened
// it and that window's parents; SCORM 2004's first, as a platform that gives both means.
function findRuntime() {
  const starts = [];
  if (window.parent !== window)
    starts.push(window.parent);
  try {
    if (window.opener)
      starts.push(window.opener);
  } catch {
    // (no opener to look into)
  }
  for (const [name, dialect] of [["API_1484_11", scorm2004], ["API", scorm12]])
    for (const start of starts) {
      const runtime = runtimeAbove(start, name);
      if (runtime && typeof runtime[dialect.initialize] === "function")
        return { runtime, dialect };
    }
  return null;
}

const pad = (number, width = 2) => String(number).padStart(width, "0");
const seconds = (milliseconds) => Math.max(0, milliseconds) / 1000;
// "HHHH:MM:SS.SS"
function timespan12(milliseconds) {
  const total = Math.round(seconds(milliseconds) * 100) / 100;
  const hours = Math.min(9999, Math.floor(total / 3600));
  const minutes = Math.floor((total % 3600) / 60);
  return `${pad(hours, 4)}:${pad(minutes)}:${(total % 60).toFixed(2).padStart(5, "0")}`;
}
// "PT1H2M3.45S"
function duration2004(milliseconds) {
  const total = Math.round(seconds(milliseconds) * 100) / 100;
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const rest = Math.round((total % 60) * 100) / 100;
  return `PT${hours ? hours + "H" : ""}${minutes ? minutes + "M" : ""}${rest}S`;
}
const timeOfDay = (date) => `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
const timestamp = (date) =>
  `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T${timeOfDay(date)}`;

// Each runtime's names and formats for the same few facts. An interaction's fields are
// named within it ("id" for cmi.interactions.n.id): its number is known only once the
// runtime has said how many the attempt holds.
const scorm12 = {
  initialize: "LMSInitialize", set: "LMSSetValue", get: "LMSGetValue", commit: "LMSCommit", finish: "LMSFinish",
  interactionCount: "cmi.interactions._count",
  responseLength: 255,
  completedBefore: (get) => ["completed", "passed"].includes(get("cmi.core.lesson_status")),
  incomplete: [["cmi.core.lesson_status", "incomplete"]],
  completed: [["cmi.core.lesson_status", "completed"]],
  score: (percent) => [["cmi.core.score.min", "0"], ["cmi.core.score.max", "100"],
                       ["cmi.core.score.raw", String(percent)]],
  finishedCount: (count) => [["cmi.core.lesson_location", `exercices terminés : ${count}`]],
  sessionTime: (milliseconds) => [["cmi.core.session_time", timespan12(milliseconds)]],
  interaction: ({ id, response, pattern, right, at, latency }) => [
    ["id", id], ["type", "fill-in"], ["time", timeOfDay(at)], ["student_response", response],
    ["correct_responses.0.pattern", pattern], ["result", right ? "correct" : "wrong"],
    ["latency", timespan12(latency)]],
};
const scorm2004 = {
  initialize: "Initialize", set: "SetValue", get: "GetValue", commit: "Commit", finish: "Terminate",
  interactionCount: "cmi.interactions._count",
  responseLength: 250,
  completedBefore: (get) => get("cmi.completion_status") === "completed",
  incomplete: [["cmi.completion_status", "incomplete"]],
  completed: [["cmi.completion_status", "completed"], ["cmi.success_status", "passed"]],
  score: (percent) => [["cmi.score.min", "0"], ["cmi.score.max", "100"], ["cmi.score.raw", String(percent)],
                       ["cmi.score.scaled", String(percent / 100)]],
  finishedCount: (count) => [["cmi.location", `exercices terminés : ${count}`]],
  sessionTime: (milliseconds) => [["cmi.session_time", duration2004(milliseconds)]],
  interaction: ({ id, response, pattern, right, at, latency }) => [
    ["id", id], ["type", "fill-in"], ["timestamp", timestamp(at)], ["learner_response", response],
    ["correct_responses.0.pattern", pattern], ["result", right ? "correct" : "incorrect"],
    ["latency", duration2004(latency)]],
};

// The boxes of a stage as the window's row shows them: "7×3x-7×2", an empty box "_".
function written(texts) {
  const shown = texts.map((text) => text || "_");
  return shown.length === 5 ? `${shown[0]}×${shown[1]}${shown[2]}${shown[3]}×${shown[4]}` : shown.join("");
}

// Why the runtime's calls wait for the pupil: a platform saves what it is told with a
// synchronous request to its server (Moodle's Commit and Terminate do, as most runtimes
// do, since a SCORM call must answer at once), and the whole page is blocked until the
// server answers, a second or more on a school's busy link. Firefox drops the keys typed
// meanwhile. So the runtime is called only once the pupil has stopped typing and
// pointing for a moment (reading the owl's words, the congratulations, the next
// instruction), one call at a time, so that the pupil's next key stops the rest until
// the next pause. The session's start is told while the program loads, and everything
// still owed at once when the page is hidden or left: there, nobody types into it.
const pause = 3000; // ms without input before the runtime is called
const between = 50; // ms between two calls: input that came during one is heard first
const inputs = ["keydown", "keyup", "beforeinput", "compositionupdate", "pointerdown", "pointerup",
                "pointercancel", "pointermove", "touchstart", "touchmove", "touchend", "wheel"];

// A reporter to the platform that launched the page, or null where none did.
export function learningPlatform() {
  const found = findRuntime();
  if (!found)
    return null;
  const { runtime, dialect } = found;
  const started = Date.now();
  let complained = false;
  let ended = false;
  let calls = 0; // made so far

  // One call to the runtime; false where it failed, said once in the console.
  function call(method, ...args) {
    ++calls;
    try {
      const answer = runtime[method](...args);
      if (answer === false || answer === "false")
        throw new Error(`${method}(${args.join(", ")}) answered false`);
      return answer;
    } catch (error) {
      if (!complained) {
        complained = true;
        console.warn(`La plateforme n'a pas enregistré une partie du travail de l'élève (${error.message || error}).`);
      }
      return false;
    }
  }
  const get = (element) => String(call(dialect.get, element) || "");
  const setting = (pairs) => pairs.map(([element, value]) => [dialect.set, element, value]);

  // What the pupil's hands are doing: when they last did anything, and the pointers
  // still down (a drag, a finger on the screen).
  let lastInput = -Infinity;
  const down = new Set();
  const heard = (event) => {
    if (event.type === "pointermove" && !event.buttons && event.pointerType === "mouse")
      return; // a mouse moved over the page without a button points at nothing
    lastInput = Date.now();
    if (event.type === "pointerdown")
      down.add(event.pointerId);
    else if (event.type === "pointerup" || event.type === "pointercancel")
      down.delete(event.pointerId);
  };
  for (const type of inputs)
    addEventListener(type, heard, { capture: true, passive: true });
  addEventListener("blur", () => down.clear());

  // The calls owed to the runtime, in order: each [method, ...arguments], or a function
  // run when its turn comes, which may put calls at the front.
  const owed = [];
  let timer = null;
  function callNext() {
    const before = calls;
    while (owed.length && calls === before) {
      const next = owed.shift();
      if (typeof next === "function")
        next();
      else
        call(...next);
    }
  }
  function step() {
    timer = null;
    const wait = document.hidden ? 0 : down.size ? pause : lastInput + pause - Date.now();
    if (wait <= 0)
      callNext();
    schedule(Math.max(wait, between));
  }
  function schedule(delay) {
    if (timer === null && owed.length)
      timer = setTimeout(step, delay);
  }
  function owe(...steps) {
    owed.push(...steps);
    schedule(0);
  }
  // Everything owed, at once: one commit at the end is enough (a platform being left
  // sends each commit as a beacon, and browsers cap what beacons may carry).
  function tellAll() {
    clearTimeout(timer);
    timer = null;
    const commit = (step) => Array.isArray(step) && step[0] === dialect.commit;
    while (owed.length) {
      if (commit(owed[0]) && owed.slice(1).some(commit))
        owed.shift();
      else
        callNext();
    }
  }
  addEventListener("visibilitychange", () => document.hidden && tellAll());
  // A platform that leaves the page (its own "exit", another page of the course) is
  // left itself, and its runtime may no longer send anything by the time this page
  // hears that it is hidden: what is owed is told as the leaving begins.
  addEventListener("beforeunload", tellAll);
  const sessionTime = () => owed.unshift(...setting(dialect.sessionTime(Date.now() - started)));

  let completed = false; // by the platform before, or by this visit
  let before = 0; // interactions the attempt held before this visit
  // The session begins while the program loads, when the pupil has nothing to type into
  // yet: once the page's own script has asked for the program.
  owed.push([dialect.initialize, ""], () => {
    completed = dialect.completedBefore(get);
    before = Number(get(dialect.interactionCount)) || 0;
    if (!completed)
      owed.unshift(...setting(dialect.incomplete));
  }, [dialect.commit, ""]);
  timer = setTimeout(tellAll, 0);

  let exercises = 0; // shown so far
  let finished = 0;
  let rightAtFirst = 0; // stages of finished exercises passed at the first "Valider"
  let exercise = null;
  let judgements = 0; // told in this visit

  return {
    exerciseShown() {
      exercise = { number: ++exercises, tries: [0, 0], firstRight: [false, false], since: Date.now() };
    },
    judged({ stage, answers, expected, right }) {
      if (!exercise || ended)
        return;
      const at = new Date();
      const tries = ++exercise.tries[stage - 1];
      if (tries === 1)
        exercise.firstRight[stage - 1] = right;
      const record = {
        id: `exercice-${exercise.number}-etape-${stage}-essai-${tries}`,
        response: written(answers).slice(0, dialect.responseLength),
        pattern: written(expected).slice(0, dialect.responseLength),
        right, at, latency: at.getTime() - exercise.since,
      };
      exercise.since = at.getTime();
      const n = judgements++;
      owe(...dialect.interaction(record).map(([field, value]) => () =>
        call(dialect.set, `cmi.interactions.${before + n}.${field}`, value)));
      if (stage === 2 && right) {
        ++finished;
        rightAtFirst += exercise.firstRight.filter(Boolean).length;
        exercise = null;
        owe(...setting(dialect.score(Math.round((100 * rightAtFirst) / (2 * finished)))),
            ...setting(dialect.finishedCount(finished)), () => {
              if (!completed)
                owed.unshift(...setting(dialect.completed));
              completed = true;
            });
      }
      owe(sessionTime, [dialect.commit, ""]);
    },
    // The session's end, once: "Quitter", or the page closed or left (`now`: told at
    // once, with everything still owed).
    finish(now = false) {
      if (!ended) {
        ended = true;
        owe(sessionTime, [dialect.commit, ""], [dialect.finish, ""]);
      }
      if (now)
        tellAll();
    },
  };
}
