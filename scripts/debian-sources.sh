#!/usr/bin/env bash
# What scripts/web.sh needs of apt to fetch Debian's source packages.
#
#   scripts/debian-sources.sh deb-src APT_DIR OUT
#     Writes OUT, a deb822 sources file with a deb-src entry for each of the
#     machine's deb entries (same mirrors, suites, components and keys), read
#     from APT_DIR (/etc/apt): sources.list and sources.list.d/*.list in the
#     classic one-line form, sources.list.d/*.sources in deb822. Entries that
#     already have deb-src, disabled ones and OUT itself are left out. OUT is
#     written whole or not at all; when every entry already has its deb-src
#     nothing is written. Fails, writing nothing, when there is no deb entry.
#
#   scripts/debian-sources.sh current NAME UPSTREAM
#     Prints the newest version of source package NAME that apt offers
#     (apt-cache showsrc) within upstream version UPSTREAM ("1.6.39" takes
#     1.6.39-2+deb12u6 over 1.6.39-2, never 1.6.40-1); fails with a line
#     naming what is offered when none is.
set -euo pipefail

die() {
    echo "debian-sources.sh: $*" >&2
    exit 1
}

# The deb-src stanzas for the deb822 files named, on stdout.
deb822_to_src() {
    local f first=1 part
    for f in "$@"; do
        part="$(awk '
            function flush() {
                if (n > 0 && binary && !source && enabled) {
                    if (printed++) print ""
                    for (i = 1; i <= n; i++) print lines[i]
                }
                n = 0; binary = 0; source = 0; enabled = 1
            }
            BEGIN { n = 0; enabled = 1 }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            {
                line = $0
                if (tolower($1) == "types:") {
                    for (i = 2; i <= NF; i++) {
                        if ($i == "deb") binary = 1
                        if ($i == "deb-src") source = 1
                    }
                    line = "Types: deb-src"
                } else if (tolower($1) == "enabled:" && tolower($2) == "no") {
                    enabled = 0
                }
                lines[++n] = line
            }
            END { flush() }
        ' "$f")"
        if [ -n "$part" ]; then
            ((first)) || echo
            printf '%s\n' "$part"
            first=0
        fi
    done
}

# The deb-src stanzas for the one-line entries of the classic files named.
classic_to_src() {
    awk '
        { sub(/#.*/, "") }
        $1 == "deb" || $1 == "deb-src" {
            options = ""
            rest = $0
            sub(/^[ \t]*deb(-src)?[ \t]+/, "", rest)
            if (rest ~ /^\[/) {
                options = substr(rest, 2, index(rest, "]") - 2)
                rest = substr(rest, index(rest, "]") + 1)
            }
            split(rest, f, /[ \t]+/)
            j = 0
            for (i = 1; i in f; i++) if (f[i] != "") word[++j] = f[i]
            if (j < 2) next
            key = word[1] " " word[2]
            if ($1 == "deb-src") { hassrc[key] = 1; next }
            order[++count] = key
            uri[key] = word[1]; suite[key] = word[2]
            components = ""
            for (i = 3; i <= j; i++) components = components (i > 3 ? " " : "") word[i]
            comps[key] = components
            extra[key] = ""
            m = split(options, opt, /[ \t]+/)
            for (i = 1; i <= m; i++) {
                if (opt[i] ~ /^signed-by=/) extra[key] = extra[key] "Signed-By: " substr(opt[i], 11) "\n"
                if (opt[i] == "trusted=yes") extra[key] = extra[key] "Trusted: yes\n"
            }
        }
        END {
            for (k = 1; k <= count; k++) {
                key = order[k]
                if (key in hassrc || key in done) continue
                done[key] = 1
                if (printed++) print ""
                print "Types: deb-src"
                print "URIs: " uri[key]
                print "Suites: " suite[key]
                if (comps[key] != "") print "Components: " comps[key]
                printf "%s", extra[key]
            }
        }
    ' "$@"
}

write_deb_src() {
    local apt_dir="$1" out="$2"
    [ -d "$apt_dir" ] || die "$apt_dir is not a folder"
    local classic=() deb822=() f
    [ -f "$apt_dir/sources.list" ] && classic+=("$apt_dir/sources.list")
    for f in "$apt_dir"/sources.list.d/*.list; do
        [ -f "$f" ] && classic+=("$f")
    done
    for f in "$apt_dir"/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$(realpath "$f")" != "$(realpath -m "$out")" ] && deb822+=("$f")
    done
    local has_deb=0
    if ((${#classic[@]})) && grep -qE '^[[:space:]]*deb[[:space:]]' "${classic[@]}"; then
        has_deb=1
    fi
    if ((${#deb822[@]})) && grep -qiE '^Types:.*(^|[[:space:]])deb([[:space:]]|$)' "${deb822[@]}"; then
        has_deb=1
    fi
    ((has_deb)) || die "no deb entry in $apt_dir/sources.list or $apt_dir/sources.list.d: apt has no Debian mirror to fetch source packages from"

    local stanzas="" part
    if ((${#deb822[@]})); then
        stanzas="$(deb822_to_src "${deb822[@]}")"
    fi
    if ((${#classic[@]})); then
        part="$(classic_to_src "${classic[@]}")"
        if [ -n "$part" ]; then
            stanzas="${stanzas:+$stanzas$'\n\n'}$part"
        fi
    fi
    if [ -z "$stanzas" ]; then
        return 0 # every deb entry has its deb-src already
    fi
    local tmp
    tmp="$(mktemp "$(dirname "$out")/.debian-sources.XXXXXX")"
    trap 'rm -f "$tmp"' EXIT
    {
        echo "# Written by makeup-salon's scripts/web.sh: the machine's Debian sources as"
        echo "# deb-src entries, for the source packages the browser build compiles."
        echo
        printf '%s\n' "$stanzas"
    } >"$tmp"
    chmod 0644 "$tmp"
    mv "$tmp" "$out"
    trap - EXIT
}

current_version() {
    local name="$1" upstream="$2" versions best="" v plain
    versions="$(apt-cache showsrc --only-source "$name" 2>/dev/null |
        sed -n 's/^Version: //p' | sort -u)" || true
    for v in $versions; do
        plain="${v#*:}"      # no epoch
        plain="${plain%-*}"  # no Debian revision
        plain="${plain%.dfsg*}"
        plain="${plain%+dfsg*}"
        plain="${plain%+ds*}"
        if [ "$plain" = "$upstream" ] &&
            { [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; }; then
            best="$v"
        fi
    done
    if [ -z "$best" ]; then
        local offered="${versions//$'\n'/ }"
        die "no source package $name $upstream in the apt sources (offered: ${offered:-nothing}); run apt-get update, or change the pin in scripts/web.sh"
    fi
    echo "$best"
}

case "${1:-}" in
    deb-src)
        [ $# -eq 3 ] || die "usage: debian-sources.sh deb-src APT_DIR OUT"
        write_deb_src "$2" "$3"
        ;;
    current)
        [ $# -eq 3 ] || die "usage: debian-sources.sh current NAME UPSTREAM"
        current_version "$2" "$3"
        ;;
    *) die "usage: debian-sources.sh deb-src APT_DIR OUT | current NAME UPSTREAM" ;;
esac
