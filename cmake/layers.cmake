# One library per layer, each linked only to the layers beneath it:
#   platform <- core <- pages <- mainwindow <- app, with firmware on core beside pages.
# A layer's folder name is also the include prefix of its headers ("core/link.h").
set(LAYERS platform core firmware pages mainwindow)
set(LAYER_BELOW_platform)
set(LAYER_BELOW_core platform)
set(LAYER_BELOW_firmware platform core)
set(LAYER_BELOW_pages platform core)
set(LAYER_BELOW_mainwindow platform core firmware pages)
set(LAYER_BELOW_app platform core firmware pages mainwindow)
# Folders no product source includes from.
set(NON_PRODUCT_FOLDERS tests tools bench)
# Within pages, a page folder sits on this one only: no page includes another page's files.
set(PAGES_COMMON_FOLDER common)
