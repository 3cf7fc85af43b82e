#pragma once
// The texts and fonts of the error-status and maintenance pages in the current language; run
// each time the main window opens the page. The first touch of a page loads it when it is not
// loaded.

void C10_RAS_FrmInit();
void C11_MENTE_FrmInit();
