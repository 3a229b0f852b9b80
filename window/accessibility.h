// The window's widgets as screen readers meet them: the roles and texts Qt cannot
// guess (the accessible interfaces and the factory that knows each kind of widget).
// What they are told and say is speech.h's.
#pragma once

// Gives the window's own widgets their accessible roles and texts, and lets the window
// keep some changes from assistive technologies (Unannounced). Idempotent.
void InstallAccessibleRoles();
