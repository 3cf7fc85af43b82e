#pragma once
// The installation page's texts in the current language, its fonts, unit labels and the
// greatest lengths of its value boxes; run each time the main window opens the page. Its first
// touch of the page loads it when it is not loaded.

void C01_SECHI_FrmInit();
