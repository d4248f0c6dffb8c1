/*
 * Runs the shadow pull-down in a loop, closing its window before the preview is redrawn.
 */
#include "installer/shadow_settings.h"

#include "installer/preview.h"
#include "state/program_state.h"
#include "ui/bar_pull_down.h"
#include "ui/windows.h"

void RunShadowMenu() {
  while (OpenBarPullDown(S.ShadowMenuText, S.BarChoice3)) {
    CloseWindow();
    DrawPreview();
  }
}
