#!/usr/bin/env bash
# Regenerates the picture assets (logo.png, bg.jpg) with ImageMagick; the results are committed.
set -euo pipefail
cd "$(dirname "$0")/img"
font=../fonts/Tavrik-Bold.ttf
# Logo: an accent ring holding a play arrow, beside the "CORVALIS" word mark.
/usr/bin/convert -size 640x200 xc:none \
  \( -size 180x180 radial-gradient:'#9D92FF'-'#4A3BC4' \
     \( -size 180x180 xc:black -fill white -draw 'circle 90,90 90,2' \) -alpha off -compose CopyOpacity -composite \) \
  -geometry +10+10 -compose Over -composite \
  -fill '#0B0A14' -draw 'circle 100,100 100,34' \
  -fill white -draw 'polygon 82,66 82,134 140,100' \
  -font "$font" -pointsize 74 -fill white -annotate +212+118 'CORVALIS' \
  -font "$font" -pointsize 30 -fill '#9D92FF' -kerning 14 -annotate +216+168 'PLAYER' \
  -depth 8 -strip logo.png
# Background: a dark violet glow in the upper left fading to black, with soft diagonal light bands.
/usr/bin/convert -size 1920x1080 xc:'#040409' \
  \( -size 2400x2400 radial-gradient:'#2B2260'-'#040409' -geometry -900-1100 \) -compose Lighten -composite \
  \( -size 1800x1800 radial-gradient:'#10233A'-'#040409' -geometry +900+300 \) -compose Lighten -composite \
  \( -size 1920x1080 xc:none -fill 'rgba(123,108,255,0.05)' \
     -draw 'polygon 700,0 900,0 300,1080 100,1080' -draw 'polygon 1000,0 1080,0 480,1080 400,1080' \
     -blur 0x40 \) -compose Over -composite \
  -attenuate 0.25 +noise Gaussian -quality 86 -strip bg.jpg
