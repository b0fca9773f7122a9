#!/usr/bin/env bash
# Makes a Wine prefix of the project's own, as its tests and scripts/run-windows.sh run in:
#   scripts/wine-prefix.sh PREFIX [PIXELS_PER_INCH]
# with Wine's Tahoma, the form's font (fonts-wine), and IPAGothic linked to it for Japanese.
# PIXELS_PER_INCH sets the screen's resolution, as a scaled desktop has it; without it Wine's
# own, 96, stays.
# A prefix fits only the Wine that made it: one made by wine64 alone fails once wine32 is
# installed (kernel32.dll not found). So a stamp beside it, PREFIX.stamp, records the Wine, its
# 32-bit loader and the set-up, and a prefix whose stamp differs is made again. Calls at the same
# time make it once; a making cut short leaves no stamp and is done again.
set -euo pipefail
# Wine takes only an absolute path.
prefix=$(realpath -m "$1")
pixels_per_inch=${2:-}
export WINEPREFIX=$prefix WINEDEBUG=-all
# Left out: .NET and the browser engine, which Wine would offer to download while making the
# prefix, and the menu builder, which writes menus and file types into the user's home.
left_out=(mscoree mshtml winemenubuilder.exe)
export WINEDLLOVERRIDES="$(IFS=,; echo "${left_out[*]}")="
# Nothing of the making belongs on a screen.
unset DISPLAY WAYLAND_DISPLAY

tahoma_files=(tahoma.ttf tahomabd.ttf)
font_link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
japanese_font=ipag.ttf,IPAGothic
# Wine's edit control draws Japanese in "SimSun", which the link does not reach.
replacements='HKCU\Software\Wine\Fonts\Replacements'

# Debian's wine runs the 32-bit loader where wine32 installed it, else wine64's.
if [ -x /usr/lib/wine/wine ]; then loader="32-bit and 64-bit"; else loader="64-bit only"; fi
stamp="$(wine --version)
loader: $loader
fonts: ${tahoma_files[*]} from fonts-wine; Tahoma linked to $japanese_font; SimSun as IPAGothic
left out: ${left_out[*]}"
[ -z "$pixels_per_inch" ] || stamp+="
pixels per inch: $pixels_per_inch"

(
  flock 9
  [ -f "$prefix.stamp" ] && [ "$(cat "$prefix.stamp")" = "$stamp" ] && exit 0
  # A server still up for the old prefix would serve the new one.
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix" "$prefix.stamp" "$prefix.made"
  # Now and then the first program of a new prefix fails within milliseconds (exit status 53,
  # seen right after another prefix's server was ended); a second try makes the prefix.
  made=false
  for attempt in 1 2 3; do
    if wineboot -i >/dev/null 2>&1; then made=true; break; fi
    echo "wine-prefix.sh: making $prefix failed (try $attempt of 3)" >&2
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
  done
  $made
  installed=$(dpkg -L fonts-wine)
  for name in "${tahoma_files[@]}"; do
    cp "$(grep "/$name\$" <<<"$installed")" "$prefix/drive_c/windows/Fonts/$name"
  done
  wine reg add "$font_link" /v Tahoma /t REG_MULTI_SZ /d "$japanese_font" /f >/dev/null 2>&1
  wine reg add "$replacements" /v SimSun /t REG_SZ /d IPAGothic /f >/dev/null 2>&1
  # Left out for every later process in the prefix too, whatever its environment.
  for name in "${left_out[@]}"; do
    wine reg add 'HKCU\Software\Wine\DllOverrides' /v "$name" /t REG_SZ /d "" /f >/dev/null 2>&1
  done
  # Read by each program as it starts: GetDeviceCaps(LOGPIXELSY) and the fonts' scale.
  if [ -n "$pixels_per_inch" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$pixels_per_inch" \
      /f >/dev/null 2>&1
  fi
  # The registry reaches the prefix's files once the server has ended.
  wineserver -w
  printf '%s\n' "$stamp" >"$prefix.stamp"
) 9>"$prefix.lock"
