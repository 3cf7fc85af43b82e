#pragma once

// The totalizer page's captions, fonts, unit labels and typing limits in the current language
// and unit system; run each time its page button opens the page.
void C03_SEKISAN_FrmInit();
