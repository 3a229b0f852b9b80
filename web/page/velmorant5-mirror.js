// The window's controls for screen readers, in the page. The program's half is
// web/mirror.cpp; the names and the fields they share, web/bridge.json.
// The window's controls for screen readers: one element of the page's own over each
// (a button, a text field named as the box, a text, a picture), in reading order, the
// owl's words in a live region where the bubble is, which says each message once. A
// screen reader's press, focus and typing there reach the program; the mouse, touch
// and the wheel pass through them to the canvas as if they were not there (`input`:
// velmorant5-input.js), so that a finger exploring the screen finds them and play
// goes on as before. Nothing runs while the window does not change.
//
// The keyboard's focus is the window's: from the start it is on the element of the
// control the window has focused, and follows the window's as Tab, Shift+Tab and the
// flow move it, so that Space and Enter press what was heard last. Only the
// on-screen keyboard's field and a mouse's click into a box take it elsewhere, until
// the next Tab.
export function mirrorFor(config, screen, input) {
  let canvas, layer, live, program, latest;
  const elements = new Map();
  let following = false; // the page's focus moving after the window's
  let inMirror = false; // the page's focus follows the window's, in the mirror

  function start() {
    canvas = screen.querySelector("canvas");
    // The canvas stands for the window itself: the focus is there only while the
    // window holds it with no control focused, and Tab from the page's edge goes to
    // the controls, never to it.
    canvas.setAttribute("aria-label", "Exercice VELMORANT 5ème");
    canvas.tabIndex = -1;
    layer = document.createElement("div");
    layer.className = "mirror";
    live = document.createElement("div");
    live.dataset.role = "notification";
    live.setAttribute("aria-live", "polite");
    layer.append(live);
    screen.append(layer);
    layer.style.touchAction = getComputedStyle(canvas).touchAction;
    input.passThrough(layer, canvas);
    // A focused element is not scrolled into view inside the mirror: the window scrolls
    // it there, and the mirror follows.
    layer.addEventListener("scroll", () => layer.scrollTo(0, 0));
    document.addEventListener("focusin", (event) => {
      if (!following)
        inMirror = layer.contains(event.target);
    }, true);
    // Tab brings the page's focus back with the window's, which it moves, wherever the
    // page's had gone (but the on-screen keyboard's field, where Tab stays).
    document.addEventListener("keydown", (event) => {
      if (event.isTrusted && event.key === "Tab" && !event.target.classList?.contains("keyboard"))
        inMirror = true;
    }, true);
  }

  function element(control) {
    if (control.role === "notification")
      return live;
    const known = elements.get(control.id);
    // A box locked or unlocked is a new element: screen readers keep what they learnt
    // of an element's being read-only, and would go on saying it of the next exercise.
    if (known && known.dataset.role === control.role &&
        !(control.role === "textbox" && known.readOnly !== control.readOnly))
      return known;
    const tag = { button: "button", textbox: "input" }[control.role] || "div";
    const made = document.createElement(tag);
    made.dataset.role = control.role;
    made.dataset.id = control.id;
    if (tag === "button")
      made.type = "button";
    if (tag === "input")
      Object.assign(made, { type: "text", autocomplete: "off", spellcheck: false });
    if (control.role === "img")
      made.setAttribute("role", "img");
    if (tag !== "div") {
      made.addEventListener("focus", () => following || program.velmorantFocus(control.id));
      made.addEventListener("click", () => {
        // A pointer's click was the canvas's; a screen reader's press is the page's.
        if (tag === "button" && !input.pressedByPointer(made))
          program.velmorantPress(control.id);
      });
    }
    // In the old one's place: the elements after it keep theirs. (A move is a removal
    // and an insertion to a screen reader, which takes a moved focused element for
    // lost and the focus's next arrival for one it already knows, in silence.)
    if (known?.isConnected)
      known.replaceWith(made);
    else
      known?.remove();
    elements.set(control.id, made);
    return made;
  }

  // Puts each control's element in reading order: a new one is inserted where it goes,
  // a replaced one takes its predecessor's place, and one already there moves only if
  // its control's place in the reading order changed (a move is a removal and an
  // insertion to a screen reader).
  function order(controls) {
    const seen = new Set(controls.map((control) => control.id));
    const gone = (node) => node && node !== live &&
                           (!seen.has(node.dataset.id) || elements.get(node.dataset.id) !== node);
    let next = layer.firstElementChild; // where the next control goes, gone ones skipped
    for (const control of controls) {
      const item = element(control);
      if (next && !next.isConnected) // it was this control's, replaced in place by item
        next = item;
      while (gone(next))
        next = next.nextElementSibling;
      if (next === item)
        next = next.nextElementSibling;
      else
        layer.insertBefore(item, next);
    }
    return seen;
  }

  // The element over its control, telling what the control tells screen readers.
  function describe(item, control) {
    Object.assign(item.style, { left: control.x + "px", top: control.y + "px", width: control.width + "px",
                                height: control.height + "px" });
    if (control.role === "textbox") {
      item.setAttribute("aria-label", control.name);
      // An unspoken character after the text: Chromium gives no line at the end of
      // an input's text, where the caret is after typing, so that "where am I" and
      // the reading of the current line would find the box empty.
      const value = control.value && control.value + "\u200B";
      if (item.value !== value)
        item.value = value;
      item.readOnly = control.readOnly;
      item.setAttribute("aria-invalid", String(control.invalid));
    } else if (control.role === "img") {
      item.setAttribute("aria-label", control.name);
    } else if (control.role === "notification") {
      // (its words come with the announcement)
    } else if (item.textContent !== control.name) {
      item.textContent = control.name;
    }
    if (control.description)
      item.setAttribute("aria-description", control.description);
    else
      item.removeAttribute("aria-description");
  }

  // Where a screen reader's user is in the mirror, the page's focus follows the
  // window's; a pupil playing on the canvas keeps it there.
  function followFocus(controls) {
    if (!inMirror)
      return;
    const focused = controls.find((control) => control.focused && elements.get(control.id).tagName !== "DIV");
    // (Where the window itself has the focus, the page gives it to the canvas.)
    const target = focused ? elements.get(focused.id) : canvas;
    if (document.activeElement !== target) {
      following = true;
      target.focus({ preventScroll: true });
      following = false;
    }
    // The box's caret and selection where the window's are: arrows and a screen
    // reader's reading of the current character, word or line reach the same text.
    if (focused?.role === "textbox" && document.activeElement === target &&
        (target.selectionStart !== focused.selectionStart || target.selectionEnd !== focused.selectionEnd))
      target.setSelectionRange(focused.selectionStart, focused.selectionEnd,
                               focused.caret < focused.selectionEnd ? "backward" : "forward");
  }

  // Gone controls leave a moment later: a screen reader that sees an element vanish
  // before it has heard the focus move takes the focus for lost, looks for it
  // elsewhere, and then says nothing of its arrival.
  function retire(seen) {
    const retired = [...elements].filter(([id]) => !seen.has(id));
    for (const [id] of retired)
      elements.delete(id);
    if (retired.length)
      setTimeout(() => retired.forEach(([, item]) => item.remove()), 250);
  }

  function apply(controls) {
    if (!layer)
      start();
    const seen = order(controls);
    for (const control of controls)
      describe(element(control), control); // (each made or found by order())
    followFocus(controls);
    retire(seen);
    // Once the bubble has closed, what it said is not read again.
    if (!controls.some((control) => control.role === "notification"))
      live.textContent = "";
  }

  config.velmorantMirror = (controls) => {
    latest = controls;
    if (program)
      apply(controls);
  };

  // Said once: emptied first, so that the same advice twice is heard twice.
  config.velmorantAnnounce = (text) => {
    if (!live)
      return;
    live.textContent = "";
    setTimeout(() => (live.textContent = text), 100);
  };

  return {
    connect(module) {
      program = module;
      if (latest)
        apply(latest);
    },
    // The window has opened: the page's focus goes where the window's is.
    enter() {
      inMirror = true;
      if (program && latest)
        apply(latest);
    },
  };
}
