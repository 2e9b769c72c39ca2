# Installs what a package.json in the tree pins, with its lock file, from
# npm into a folder of the build, again only when the lock file changes.
# Sourced by tools/web (the Closure Compiler) and tools/test (puppeteer-core).
#
#   npm_install SOURCE_FOLDER TARGET_FOLDER   (then TARGET_FOLDER/node_modules)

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
