#pragma once

// The status-output page's captions, fonts, unit labels and typing limits in the current
// language and unit system; run each time its page button opens the page.
void C05_STATUS_FrmInit();
