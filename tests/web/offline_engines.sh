#!/usr/bin/env bash
# Runs offline_engines.mjs on a private X display with a window manager, which WebKit's
# MiniBrowser needs. Usage: offline_engines.sh PAGE_FOLDER.
source "$(dirname "$0")/../display/display.sh" "$1"
start_display
node "$(dirname "$0")/offline_engines.mjs" "$1"
