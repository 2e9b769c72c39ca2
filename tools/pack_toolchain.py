#!/usr/bin/env python3
"""Packs the compiler of the learn pages (@yowasp/clang's files) for the
site, compressed, so that any static host serves it small and with its
size known (the page decompresses it as it arrives, web/compile_worker.js):
its two large files as FILE.br (Brotli, a quarter smaller than gzip's
best, made by node's zlib), and its resources (clang's headers and the
WebAssembly system's libraries, a tar archive) without the headers that a
scene compiled for WebAssembly cannot reach (CUDA's, HIP's, OpenCL's, and
other processors' intrinsics: AltiVec, AVX-512, AMX, ARM, RISC-V,
Hexagon) nor the profiling library. Prints, for toolchain.json, a JSON
object: "packed", each packed file's size once decompressed, and "total",
the bytes the compiler fetches, decompressed (its WebAssembly and its
resources), for the page's progress bar.

    pack_toolchain.py FROM_DIR TO_DIR STAMP

STAMP, outside the site, notes what the pack was made from, so that a
pack of the same files is kept rather than made again.
"""
import io
import json
import re
import shutil
import subprocess
import sys
import tarfile
from pathlib import Path

PACKED = ("llvm.core.wasm", "llvm-resources.tar")
# Resources that no scene for wasm32-wasip1 includes or links: each is for
# another target or a language the page does not compile.
UNREACHABLE = re.compile(
    r"^include/(__clang_(cuda|hip|spirv)|cuda_wrappers/|openmp_wrappers/|ppc_wrappers/|"
    r"llvm_libc_wrappers/|opencl|altivec\.h|avx512|avx10|amx|arm_|riscv_|sifive_|hexagon|hvx_|"
    r"htmintrin\.h|htmxlintrin\.h|vecintrin\.h|msa\.h|s390|__nvptx|nvptx|amdgpu|gpuintrin\.h)"
    r"|^lib/wasm32-unknown-wasip1/libclang_rt\.profile\.a$")


def slimmed(tar_bytes):
    """The resources' tar archive without what no scene reaches, its other
    entries byte for byte as they were, in their order (each entry's
    header blocks, any extended ones before it included, and its data)."""
    kept = []
    with tarfile.open(fileobj=io.BytesIO(tar_bytes)) as source:
        for entry in source:
            if not UNREACHABLE.search(entry.name):
                end = entry.offset_data + (entry.size + 511) // 512 * 512 if entry.isfile() \
                    else entry.offset_data
                kept.append(tar_bytes[entry.offset:end])
    return b"".join(kept) + bytes(1024)


# Brotli's quality 9 with a 16 MB window: within a tenth of its best (11)
# for these files, at a twentieth of the time.
BROTLI = """
const zlib = require("node:zlib");
const chunks = [];
process.stdin.on("data", (c) => chunks.push(c)).on("end", () => {
  const data = Buffer.concat(chunks);
  process.stdout.write(zlib.brotliCompressSync(data, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length}}));
});
"""


def brotli(data):
    return subprocess.run(["node", "-e", BROTLI], input=data, stdout=subprocess.PIPE, check=True).stdout


def main():
    source, target, stamp = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    target.mkdir(parents=True, exist_ok=True)
    # Packing takes a while: a pack made from the same files is kept.
    made_from = {p.name: [p.stat().st_size, p.stat().st_mtime_ns] for p in sorted(source.iterdir())}
    if stamp.exists():
        kept = json.loads(stamp.read_text())
        if kept.get("from") == made_from and "said" in kept and \
                all((target / (n + ".br")).exists() for n in kept["said"]["packed"]):
            print(json.dumps(kept["said"], sort_keys=True))
            return
    sizes = {}
    total = 0
    for path in sorted(source.iterdir()):
        if path.suffix in (".wasm", ".tar") and path.name not in PACKED:
            total += path.stat().st_size
        if path.name not in PACKED:
            if not (target / path.name).exists() or (target / path.name).read_bytes() != path.read_bytes():
                shutil.copyfile(path, target / path.name)
            continue
        data = path.read_bytes()
        if path.name.endswith(".tar"):
            data = slimmed(data)
        sizes[path.name] = len(data)
        total += len(data)
        packed = brotli(data)
        out = target / (path.name + ".br")
        if not out.exists() or out.read_bytes() != packed:
            out.write_bytes(packed)
        (target / path.name).unlink(missing_ok=True)
        (target / (path.name + ".gz")).unlink(missing_ok=True)
    (target / "packed.json").unlink(missing_ok=True)
    said = {"packed": sizes, "total": total}
    stamp.write_text(json.dumps({"from": made_from, "said": said}, sort_keys=True) + "\n")
    print(json.dumps(said, sort_keys=True))


if __name__ == "__main__":
    if sys.argv[1:2] in (["-h"], ["--help"]) or len(sys.argv) != 4:
        print(__doc__.strip())
        sys.exit(0 if sys.argv[1:2] in (["-h"], ["--help"]) else 2)
    main()
