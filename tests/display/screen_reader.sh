#!/usr/bin/env bash
# Runs a play (the command given: PLAY ARGS...) under a real screen reader, Orca, with
# what it says captured into a file through speech-dispatcher, in French: each
# utterance a line of $SPEECH_LOG. Runs on a private X display with a window manager,
# a private D-Bus session and private configurations; the system's are not touched.
# TRANSCRIPT, if set, keeps what was said.
source "$(dirname "$0")/display.sh"
work=$(mktemp -d)
trap 'cleanup; [[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT

# The machine may have no French locale: one compiled into the work folder gives Orca
# and the program French without installing it system-wide.
mkdir -p "$work/locale"
localedef -i fr_FR -f UTF-8 "$work/locale/fr_FR.UTF-8" 2>/dev/null ||
    [[ -d $work/locale/fr_FR.UTF-8 ]] || fail "no French locale could be made"
export LOCPATH=$work/locale LANG=fr_FR.UTF-8 LANGUAGE=fr
unset LC_ALL

# speech-dispatcher with one output module, which writes each utterance on its own
# line of the transcript instead of sounding it. Its symbol tables stay the system's:
# they are what turns "−" into "moins".
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export SPEECH_LOG=$work/speech.txt
: >"$SPEECH_LOG"
cat >"$work/say" <<EOF
#!/bin/sh
{ cat; echo; } >>"$SPEECH_LOG"
EOF
chmod +x "$work/say"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
SymbolsPreproc "char"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "log" "sd_generic" "log.conf"
DefaultModule log
DefaultLanguage "fr"
# No sound card here, and none needed: ALSA's null device takes what the module plays.
AudioOutputMethod "alsa"
AudioALSADevice "null"
EOF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/log.conf" <<EOF
GenericExecuteSynth "printf %s \'\$DATA\' | $work/say"
GenericLanguage "fr" "fr" "utf-8"
AddVoice "fr" "MALE1" "fr"
EOF

start_display
status=0
# Orca first, in the session's own accessibility bus; the play waits until it speaks.
# It is the test's own: another Orca of the same user, on another display, runs on.
dbus-run-session -- bash -c '
    launcher=$1
    shift
    /usr/bin/python3 "$launcher" -u "$0/orca" --debug-file "$0/orca-debug.txt" >/dev/null 2>&1 &
    orca=$!
    status=0
    "$@" || status=$?
    # Asked to end first, so that its debug file is whole; killed if it waits on a
    # program that is gone.
    kill -TERM "$orca" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$orca" 2>/dev/null && sleep 0.2; done
    kill -KILL "$orca" 2>/dev/null
    wait "$orca" 2>/dev/null
    exit $status' "$work" "$(dirname "$0")/own_orca.py" "$@" || status=$?
[[ -z ${TRANSCRIPT:-} ]] || cp "$SPEECH_LOG" "$TRANSCRIPT"
exit $status
