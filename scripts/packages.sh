# Sourced by ./run and ./check.

# install_packages run|check: installs what is missing of packages.txt, as root or through sudo.
install_packages() {
    local last='$' missing=() package as_root=()
    [ "$1" = check ] || last='/^\[check\]/'
    for package in $(sed -n "1,${last}p" packages.txt | grep -v '^[#[]'); do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            printf '%s\n' "These packages are missing, and only root can install them:" \
                "  apt-get install --no-install-recommends ${missing[*]}" \
                "Run that as root, or install sudo and give $(id -un) the right to use it, then try again." >&2
            return 1
        fi
        as_root=(sudo)
        echo "Installing through sudo, which may ask for $(id -un)'s password: ${missing[*]}" >&2
    else
        echo "Installing: ${missing[*]}" >&2
    fi
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
