"""Starts Orca for a test, as Debian's launcher (/usr/bin/orca) does, on the test's own
display and D-Bus session, beside any other Orca of the same user.

The launcher refuses to start while another Orca of the user runs, whatever its display,
and with --replace kills every one of them: a test must leave a developer's own screen
reader alone. Here the launcher runs as it is, without that rule and under a name of its
own, so that neither it nor another Orca's launcher takes the other for itself.

Usage: /usr/bin/python3 own_orca.py ORCA-OPTIONS...
"""

import faulthandler
import importlib.machinery
import importlib.util
import os
import signal
import sys

LAUNCHER = "/usr/bin/orca"

loader = importlib.machinery.SourceFileLoader("orca_launcher", LAUNCHER)
found = importlib.util.spec_from_loader(loader.name, loader)
launcher = importlib.util.module_from_spec(found)
loader.exec_module(launcher)

# Where Orca hangs, SIGUSR1 writes its threads' stacks to $ORCA_STACKS.
if os.environ.get("ORCA_STACKS"):
    faulthandler.register(signal.SIGUSR1, file=open(os.environ["ORCA_STACKS"], "w"), all_threads=True)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: False
sys.argv[0] = LAUNCHER
sys.exit(launcher.main())
