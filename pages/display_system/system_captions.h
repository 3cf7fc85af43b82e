#pragma once

// The system page's captions and fonts in the current language; run each time its page button
// opens the page.
void C06_SYSTEM_FrmInit();
