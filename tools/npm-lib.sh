# Installs what the tree's package.json pins, with its one lock file, from
# npm into build-web/npm/, again only when the lock file changes: the
# Closure Compiler for the web build (tools/web, bench/web), puppeteer-core
# and Lighthouse for the web tests (tools/test) and the web benchmark.
#
#   npm_install         then build-web/npm/node_modules
#   closure_compiler    installs them and prints the Closure Compiler for the
#                       emcc at hand

# npm_quietly FOLDER: npm install in FOLDER, its words in FOLDER/npm.log.
npm_quietly() {
    (cd "$1" && npm install --no-save --no-audit --no-fund --no-progress --loglevel=error \
        >npm.log 2>&1)
}

npm_install() {
    local target=build-web/npm
    if [ -d "$target/node_modules" ] && cmp -s package-lock.json "$target/package-lock.json"; then
        return 0
    fi
    rm -rf "$target"
    mkdir -p "$target"
    cp package.json package-lock.json "$target/"
    # npm ci refuses a lock file without other systems' optional binaries;
    # install keeps to the lock file all the same.
    # (One line for it, and another every 30 s while it lasts; npm's own
    # spinner and timing lines only where it fails.)
    echo "Installing the npm packages of package-lock.json into $target ..." >&2
    . tools/progress-lib.sh
    if ! while_saying "installing the npm packages" npm_quietly "$target"; then
        echo "npm failed; the end of its log, $target/npm.log:" >&2
        tail -n 25 "$target/npm.log" >&2
        return 1
    fi
}

# The Closure Compiler that minifies the programs' scripts: Debian 12's
# Emscripten (3.1.6) speaks to the 2022 release, later ones to the 2024 one.
closure_compiler() {
    npm_install || return 1
    local emcc_version release=2024
    emcc_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
    if [ "$(printf '%s\n' "$emcc_version" 3.1.30 | sort -V | head -n 1)" != 3.1.30 ]; then
        release=2022
    fi
    echo "$PWD/build-web/npm/node_modules/closure-compiler-$release/cli.js"
}
