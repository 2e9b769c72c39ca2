# Installs what a package.json in the tree pins, with its lock file, from
# npm into a folder of the build, again only when the lock file changes.
# Sourced by tools/web and bench/web (the Closure Compiler) and tools/test
# (puppeteer-core).
#
#   npm_install SOURCE_FOLDER TARGET_FOLDER   (then TARGET_FOLDER/node_modules)
#   closure_compiler                          installs web/package.json's and
#                                             prints the one for the emcc at hand

npm_install() {
    local source=$1 target=$2
    if [ -d "$target/node_modules" ] && cmp -s "$source/package-lock.json" "$target/package-lock.json"
    then
        return 0
    fi
    rm -rf "$target"
    mkdir -p "$target"
    cp "$source/package.json" "$source/package-lock.json" "$target/"
    # npm ci refuses a lock file without other systems' optional binaries;
    # install keeps to the lock file all the same.
    (cd "$target" && npm install --no-save --no-audit --no-fund --loglevel=error >/dev/null)
}

# The Closure Compiler that minifies the programs' scripts, pinned with its
# lock file in web/ and installed into build-web/npm/: Debian 12's
# Emscripten (3.1.6) speaks to the 2022 release, later ones to the 2024 one.
closure_compiler() {
    npm_install web build-web/npm || return 1
    local emcc_version release=2024
    emcc_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
    if [ "$(printf '%s\n' "$emcc_version" 3.1.30 | sort -V | head -n 1)" != 3.1.30 ]; then
        release=2022
    fi
    echo "$PWD/build-web/npm/node_modules/closure-compiler-$release/cli.js"
}
