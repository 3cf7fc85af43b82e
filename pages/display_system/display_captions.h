#pragma once

// The display page's captions and fonts in the current language; run each time its page button
// opens the page.
void C04_HYOJI_FrmInit();
