#pragma once
// The transit-time page's captions and fonts in the current language; creates and loads the
// page on its first call.

void C09_DENPAN_FrmInit();
