#pragma once
// The measurement page's texts in the current language, its fonts and its unit labels; run
// each time the main window opens the page. Its first touch of the page loads it.

void C07_KEISOKU_FrmInit();
