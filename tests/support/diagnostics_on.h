// Diagnostic lines written while it lives, for tests that read them.
#pragma once

#include "platform/debug_print.h"

class DiagnosticsOn {
 public:
  DiagnosticsOn() { setDiagnostics(true); }
  ~DiagnosticsOn() { setDiagnostics(false); }
  DiagnosticsOn(const DiagnosticsOn&) = delete;
  DiagnosticsOn& operator=(const DiagnosticsOn&) = delete;
};
