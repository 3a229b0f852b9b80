// Loads the exercise into the page: the program's WebAssembly with a progress bar, a
// French message where it cannot run, the device's keyboard for the boxes, and the
// closing message once "Quitter" has ended it.
"use strict";

(function () {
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

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("Ce navigateur ne peut pas faire fonctionner l'exercice (WebAssembly n'est pas disponible). " +
         "Utilisez un navigateur récent : Firefox, Chrome, Edge ou Safari.");
    return;
  }

  // The program's file, with the progress bar following its arrival.
  async function download(url) {
    const response = await fetch(url);
    if (!response.ok)
      throw new Error(url + ": " + response.status);
    const total = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !total)
      return response.arrayBuffer();
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      chunks.push(value);
      received += value.length;
      progress.value = Math.min(99, (100 * received) / total);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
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

  // A tap or click into a box calls for the device's keyboard, which browsers show only
  // from within the tap itself; text typed there reaches the box, also when it arrives
  // without key presses (input methods, compositions, phone keyboards).
  function connectKeyboard(program) {
    const canvas = screen.querySelector("canvas");
    if (!canvas)
      return;
    canvas.inputMode = "none"; // a tap on the window itself brings up no keyboard
    const bodyPoint = (event) => {
      const body = document.body.getBoundingClientRect();
      return [Math.round(event.clientX - body.left), Math.round(event.clientY - body.top)];
    };
    // An unseen text field over the window takes the focus where the pupil types, so
    // that a device shows its keyboard; the keys pressed there go on to the canvas,
    // where the program hears them, and what they type is the program's alone.
    const field = document.createElement("input");
    Object.assign(field, { type: "text", autocomplete: "off", spellcheck: false, inputMode: "text",
                           className: "keyboard" });
    field.setAttribute("autocapitalize", "off");
    field.setAttribute("aria-hidden", "true");
    screen.appendChild(field);
    for (const type of ["keydown", "keyup"])
      field.addEventListener(type, (event) => {
        if (event.defaultPrevented)
          return; // already heard (Qt listens to the whole page on Android)
        const copy = new KeyboardEvent(type, {
          key: event.key, code: event.code, location: event.location, repeat: event.repeat,
          ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
          bubbles: true, cancelable: true });
        canvas.dispatchEvent(copy);
        if (copy.defaultPrevented)
          event.preventDefault();
      });
    const offerKeyboard = (x, y) => {
      if (program.velmorantTextBoxAt(x, y))
        field.focus();
      else if (document.activeElement === field)
        canvas.focus();
    };
    canvas.addEventListener("touchend", (event) => {
      const touch = event.changedTouches[0];
      if (touch)
        offerKeyboard(...bodyPoint(touch));
    });
    canvas.addEventListener("pointerup", (event) => {
      if (event.pointerType !== "touch")
        offerKeyboard(...bodyPoint(event));
    });
    // Wherever the browser puts typed text (that field, or the one Qt focuses on
    // Android), it goes to the box instead; the field itself keeps nothing.
    document.addEventListener("beforeinput", (event) => {
      if (event.inputType === "insertCompositionText")
        return; // the composition's end brings the text
      event.preventDefault();
      // A paste reaches the program as the clipboard's own event.
      if (event.data && event.inputType.startsWith("insert") && event.inputType !== "insertFromPaste")
        program.velmorantInsertText(event.data);
    }, true);
    document.addEventListener("compositionend", (event) => {
      if (event.data)
        program.velmorantInsertText(event.data);
      if ("value" in event.target)
        event.target.value = "";
      else
        event.target.textContent = "";
    }, true);
  }

  async function start() {
    try {
      const [wasm] = await Promise.all([download("velmorant5.wasm"), loadScript("velmorant5.js")]);
      const compiled = await WebAssembly.compile(wasm);
      progress.value = 100;
      // Resolves once main() has run: the window and its canvas are there.
      const program = await createQtAppInstance({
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
        },
        velmorantClosed() {
          screen.classList.remove("shown");
          screen.style.display = "none";
          show("closed");
        },
      });
      connectKeyboard(program);
    } catch (error) {
      console.warn(error);
      fail(unreachable);
    }
  }

  start();
})();
