# Sourced by ./run and ./check.

# install_packages run|check: installs what is missing of packages.txt.
install_packages() {
    local last='$' missing=() package as_root=()
    [ "$1" = check ] || last='/^\[check\]/'
    for package in $(sed -n "1,${last}p" packages.txt | grep -v '^[#[]'); do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing: ${missing[*]}" >&2
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
