// Loads the exercise into the page: the program's WebAssembly with a progress bar, a
// French message where it cannot run, the pupil's keys, pointer, touch and the device's
// keyboard passed to the program (velmorant5-input.js), elements that screen readers read in place of the window's
// pixels (velmorant5-mirror.js), the program compressed whatever the server
// (velmorant5-arrival.js), the closing message once "Quitter" has ended it, the
// program kept on the device, and, where a learning platform launched the page, what the
// pupil did told to it (velmorant5-scorm.js). What the page and the program say to each other:
// web/bridge.json.
import { precompressed } from "./velmorant5-arrival.js";
import { input } from "./velmorant5-input.js";
import { mirrorFor } from "./velmorant5-mirror.js";
import { learningPlatform } from "./velmorant5-scorm.js";

const screen = document.getElementById("screen");
const progress = document.getElementById("progress");

function show(id) {
  for (const message of ["loading", "failure", "closed"])
    document.getElementById(message).hidden = message !== id;
}

function fail(text) {
  document.getElementById("failure-text").textContent = text;
  screen.classList.remove("shown");
  show("failure");
}

const unreachable = "L'exercice n'a pas pu être chargé. Vérifiez la connexion, puis réessayez.";
document.getElementById("retry").addEventListener("click", () => location.reload());
document.getElementById("again").addEventListener("click", () => location.reload());

// The program's code, compiled while it arrives, with the progress bar following
// its arrival: by the last byte most of the compiling is done. The type is the
// page's own, so that a server that names .wasm files wrongly still serves.
async function compileWhileArriving(url) {
  // From the device's copy (the service worker's), compiled from the response itself,
  // which has an address: the only kind for which a browser may keep the compiled code.
  if (navigator.serviceWorker?.controller && WebAssembly.compileStreaming) {
    try {
      return await WebAssembly.compileStreaming(fetch(url));
    } catch {
      // (a copy the browser cannot compile so: compiled below as on a first visit)
    }
  }
  // Compressed whatever the server (velmorant5-arrival.js); a copy cut short or spoilt
  // leaves the file itself to fetch.
  const copy = await precompressed(url);
  if (copy) {
    try {
      return await compileFrom(copy.response, copy.decode);
    } catch {
      // (fetched whole below)
    }
  }
  return compileFrom(await fetch(url), (stream) => stream);
}

// The program compiled from `response`, whose body `decode` turns into the program.
async function compileFrom(response, decode) {
  if (!response.ok)
    throw new Error(response.url + ": " + response.status);
  const total = Number(response.headers.get("Content-Length")) || 0;
  if (!response.body || typeof TransformStream !== "function" || !WebAssembly.compileStreaming)
    return WebAssembly.compile(await new Response(response.body && decode(response.body)).arrayBuffer());
  let received = 0;
  let shown = 0; // the bar moves by whole percents: a slow device draws it less often
  const counted = response.body.pipeThrough(new TransformStream({
    transform(chunk, stream) {
      received += chunk.length;
      const percent = total ? Math.min(99, Math.floor((100 * received) / total)) : 0;
      if (percent !== shown)
        progress.value = shown = percent;
      stream.enqueue(chunk);
    },
  }));
  return WebAssembly.compileStreaming(new Response(decode(counted), { headers: { "Content-Type": "application/wasm" } }));
}

// The program's script, compressed whatever the server, as the program itself: from
// the copy decoded here where the server would send it whole.
async function loadProgramScript(url) {
  const copy = navigator.serviceWorker?.controller ? null : await precompressed(url);
  if (copy) {
    let address = null;
    try {
      const text = await new Response(copy.decode(copy.response.body)).text();
      address = URL.createObjectURL(new Blob([text], { type: "text/javascript" }));
      return await loadScript(address);
    } catch {
      // (a copy cut short or spoilt, or a page whose policy allows only its own
      // addresses: the file itself, below)
    } finally {
      if (address)
        URL.revokeObjectURL(address);
    }
  }
  return loadScript(url);
}

function loadScript(url) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = url;
    script.onload = resolve;
    script.onerror = () => reject(new Error(url));
    document.body.appendChild(script);
  });
}

// Where the browser allows it (HTTPS, or this machine), the program is kept on the
// device once the window is up, for the next start and for working offline. Where it
// does not (plain HTTP, a file, some private windows), the page works as it is, and
// says nothing of it.
// It waits for a moment with nothing to do after the window's first frame: its own
// downloads must not slow that frame on a slow device.
// A learning platform's origin holds every course of the school, and offline there is no
// one to report to: launched by one, the page keeps nothing.
const runnable = typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";
const platform = runnable ? learningPlatform() : null;

function keepOnDevice() {
  if (platform || !window.isSecureContext || !("serviceWorker" in navigator))
    return;
  const keep = () => {
    try {
      navigator.serviceWorker.register("velmorant5-sw.js").catch(() => {});
    } catch {
      // (refused outright)
    }
  };
  requestAnimationFrame(() => {
    if ("requestIdleCallback" in window)
      requestIdleCallback(keep, { timeout: 5000 });
    else
      setTimeout(keep, 1000);
  });
}

async function start() {
  try {
    const [compiled] = await Promise.all([compileWhileArriving("velmorant5.wasm"),
                                            loadProgramScript("velmorant5.js")]);
    progress.value = 100;
    // Resolves once main() has run: the window and its canvas are there.
    const config = {
      qtContainerElements: [screen],
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled),
                                                        () => fail(unreachable));
        return {};
      },
      locateFile: (name) => name,
      print: () => {},
      printErr: (text) => console.warn(text),
      onAbort: () => fail("L'exercice s'est arrêté sur une erreur. Rechargez la page pour recommencer."),
      velmorantShown() {
        screen.classList.add("shown");
        show(null);
        // The keyboard works at once, as in a desktop window that has just opened.
        const canvas = screen.querySelector("canvas");
        if (canvas)
          canvas.focus();
        mirror.enter();
        keepOnDevice();
      },
      velmorantExerciseShown() {
        platform?.exerciseShown();
      },
      velmorantJudged(judgement) {
        platform?.judged(judgement);
      },
      velmorantClosed() {
        platform?.finish();
        screen.classList.remove("shown");
        screen.style.display = "none";
        show("closed");
        // Heard with the closing message, and pressed by Space or Enter.
        document.getElementById("again").focus();
      },
    };
    const mirror = mirrorFor(config, screen, input);
    const program = await createQtAppInstance(config);
    mirror.connect(program);
    input.connectKeyboard(program, screen);
  } catch (error) {
    console.warn(error);
    fail(unreachable);
  }
}

if (!runnable) {
  fail("Ce navigateur ne peut pas faire fonctionner l'exercice (WebAssembly n'est pas disponible). " +
       "Utilisez un navigateur récent : Firefox, Chrome, Edge ou Safari.");
} else {
  if (platform)
    addEventListener("pagehide", () => platform.finish(true));
  start();
}
