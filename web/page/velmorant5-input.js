// What the pupil's hands do in the page, passed on to the program, which hears them on
// its canvas: keys pressed in the page's own elements, the pointer, touch and the wheel
// over the elements that stand for the window's controls (velmorant5-mirror.js), and
// the device's keyboard for the window's boxes: a tap into a box calls for it, and text
// that arrives without key presses is handed over. The program's half of the keyboard
// is web/keyboard_bridge.cpp; the names they share, web/bridge.json.
// Keys pressed in an element of the page's own go on to the canvas, where the program
// hears them. Where `tabStays`, Tab moves the window's focus only, not the page's.
function passKeys(element, canvas, { tabStays = false } = {}) {
  for (const type of ["keydown", "keyup"])
    element.addEventListener(type, (event) => {
      if (event.defaultPrevented)
        return; // already heard (Qt listens to the whole page on Android)
      const copy = new KeyboardEvent(type, {
        key: event.key, code: event.code, location: event.location, repeat: event.repeat,
        ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
        bubbles: true, cancelable: true });
      canvas.dispatchEvent(copy);
      if (copy.defaultPrevented || (tabStays && event.key === "Tab"))
        event.preventDefault();
    });
}

const pressedAt = new WeakMap(); // when a pointer last came down on an element

// The event's copy goes to the canvas; what the program prevents is prevented.
function pass(canvas, event, copy) {
  canvas.dispatchEvent(copy);
  if (copy.defaultPrevented)
    event.preventDefault();
}

const init = (event) => ({ bubbles: true, cancelable: true, composed: true, clientX: event.clientX,
                           clientY: event.clientY, screenX: event.screenX, screenY: event.screenY,
                           ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey,
                           metaKey: event.metaKey, button: event.button, buttons: event.buttons,
                           detail: event.detail });

// A finger lifted past the window's edge (a swipe off the screen) is lifted at the
// edge: the program sees no window beyond it, and would wait for that finger.
function onCanvas(canvas, touch) {
  const edge = canvas.getBoundingClientRect();
  const clamp = (value, low, high) => Math.min(Math.max(value, low), high - 1);
  const clientX = clamp(touch.clientX, edge.left, edge.right);
  const clientY = clamp(touch.clientY, edge.top, edge.bottom);
  return new Touch({ identifier: touch.identifier, target: canvas, clientX, clientY,
                     pageX: touch.pageX + clientX - touch.clientX, pageY: touch.pageY + clientY - touch.clientY,
                     screenX: touch.screenX + clientX - touch.clientX,
                     screenY: touch.screenY + clientY - touch.clientY, radiusX: touch.radiusX,
                     radiusY: touch.radiusY, rotationAngle: touch.rotationAngle, force: touch.force });
}

export const input = {
  // The pointer, touch, the wheel and keys over `layer` (elements laid over the
  // canvas) reach the canvas as if the layer were not there.
  passThrough(layer, canvas) {
    for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"])
      layer.addEventListener(type, (event) => {
        if (type === "pointerdown")
          pressedAt.set(event.target, performance.now());
        pass(canvas, event, new PointerEvent(type, {
          ...init(event), pointerId: event.pointerId, pointerType: event.pointerType, isPrimary: event.isPrimary,
          width: event.width, height: event.height, pressure: event.pressure }));
      });
    const touches = (list) => [...list].map((touch) => onCanvas(canvas, touch));
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
      layer.addEventListener(type, (event) => pass(canvas, event, new TouchEvent(type, {
        ...init(event), touches: touches(event.touches), targetTouches: touches(event.targetTouches),
        changedTouches: touches(event.changedTouches) })), { passive: false });
    layer.addEventListener("wheel", (event) => pass(canvas, event, new WheelEvent("wheel", {
      ...init(event), deltaX: event.deltaX, deltaY: event.deltaY, deltaZ: event.deltaZ,
      deltaMode: event.deltaMode })), { passive: false });
    // The pointer keeps the page's focus where it was, as on the canvas alone.
    layer.addEventListener("mousedown", (event) => event.preventDefault());
    // Leaving the canvas for an element over it is not leaving the window.
    for (const type of ["pointerleave", "pointerenter"])
      window.addEventListener(type, (event) => {
        if (event.target === canvas && layer.contains(event.relatedTarget))
          event.stopImmediatePropagation();
      }, true);
    passKeys(layer, canvas);
  },

  // Whether a pointer came down on `element` just now: its click is then the canvas's.
  pressedByPointer(element) {
    return performance.now() - (pressedAt.get(element) ?? -1e9) < 1000;
  },

  // A tap or click into a box calls for the device's keyboard, which browsers show only
  // from within the tap itself, and so does a tap after which the window's flow has put
  // the focus into a box ("Nouvelle consigne", a stage passed); a tap that leaves no box
  // to type into sends it away. Text typed there reaches the box, also when it arrives
  // without key presses (input methods, compositions, phone keyboards).
  connectKeyboard(program, screen) {
    const canvas = screen.querySelector("canvas");
    if (!canvas)
      return;
    canvas.inputMode = "none"; // a tap on the window itself brings up no keyboard
    // An unseen text field over the window takes the focus where the pupil types, so
    // that a device shows its keyboard; the keys pressed there go on to the canvas,
    // where the program hears them, and what they type is the program's alone.
    const field = document.createElement("input");
    Object.assign(field, { type: "text", autocomplete: "off", spellcheck: false, inputMode: "text",
                           className: "keyboard" });
    field.setAttribute("autocapitalize", "off");
    field.setAttribute("aria-hidden", "true");
    // Only the page puts the focus there: Tab from before the page (a learning platform's
    // own controls around its frame) goes to the window's controls.
    field.tabIndex = -1;
    screen.appendChild(field);
    passKeys(field, canvas, { tabStays: true });
    // The program has handled a touch by the time the page hears it (it listens first),
    // and a mouse button's press by the time the pointer is released.
    // A mouse's click brings the field only into the box clicked: a field with the focus
    // blinks its own (unseen) caret, at a native caret's cost, for as long as it has it.
    let movesBefore = 0;
    const offerKeyboard = (followFocus) => {
      const focusMoved = followFocus && program.velmorantFocusMoves() !== movesBefore;
      if (program.velmorantTypingFocus() && (focusMoved || program.velmorantPressedOnTypingBox()))
        field.focus();
      else if (document.activeElement === field)
        canvas.focus();
    };
    canvas.addEventListener("touchstart", () => (movesBefore = program.velmorantFocusMoves()));
    canvas.addEventListener("touchend", () => offerKeyboard(true));
    canvas.addEventListener("pointerup", (event) => {
      if (event.pointerType !== "touch")
        offerKeyboard(false);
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
  },
};
