#!/usr/bin/python3
"""Copies DejaVu Sans (Debian's fonts-dejavu-core) under the family name "Tavrik".

The Bitstream Vera licence allows modified copies when they are renamed; only the naming table changes.
Run: /usr/bin/python3 adlandir.py  (needs python3-fonttools; writes Tavrik-Regular.ttf and Tavrik-Bold.ttf here)
"""
from fontTools.ttLib import TTFont

KAYNAK = "/usr/share/fonts/truetype/dejavu/"
for dosya, stil in (("DejaVuSans.ttf", "Regular"), ("DejaVuSans-Bold.ttf", "Bold")):
    font = TTFont(KAYNAK + dosya)
    adlar = {1: "Tavrik", 2: stil, 4: "Tavrik " + stil if stil != "Regular" else "Tavrik",
             6: "Tavrik-" + stil, 16: "Tavrik", 17: stil}
    for kayit in font["name"].names:
        if kayit.nameID in adlar:
            kayit.string = adlar[kayit.nameID]
        elif kayit.nameID == 3:
            kayit.string = "Tavrik-" + stil + "-DejaVu-2.37"
    font.save("Tavrik-" + stil + ".ttf")
