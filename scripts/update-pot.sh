#!/usr/bin/env bash
# Makes the translations' template from the sources: every text the game's
# code looks up (Translate, Translatable) and the desktop entry's texts
# (whose Name and Comment the metainfo's name and summary share).
#   scripts/update-pot.sh [OUTPUT]   (default: po/makeup-salon.pot)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-po/makeup-salon.pot}"
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
# File names without line numbers: moving a line does not change the template.
common=(--from-code=UTF-8 --add-location=file --package-name=makeup-salon
    --msgid-bugs-address=makeup-salon@example.com
    --copyright-holder="the Makeup Salon developers")
xgettext "${common[@]}" --language=C++ --keyword --keyword=Translate:1,1t \
    --keyword=Translate:1c,2,2t --keyword=Translatable:1 --add-comments=TRANSLATORS: \
    -o "$out.new" "${sources[@]}"
xgettext "${common[@]}" --join-existing --language=Desktop -o "$out.new" \
    packaging/makeup-salon.desktop.in
# The texts are UTF-8 (xgettext leaves the charset to be filled in).
sed -e 's/charset=CHARSET/charset=UTF-8/' "$out.new" >"$out"
rm -f "$out.new"
