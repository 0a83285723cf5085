#!/usr/bin/env python3
"""Checks what a desktop gets from ShuttleDuel: the installed tree and the Debian package.

--check Install: `cmake --install` into a scratch prefix; the tree holds the program, the assets,
the desktop entry, the icons, the metainfo and the manual page; the installed program, started
from an empty folder, reads its assets from the prefix and plays a headless match; without
--data-dir its save lands in $XDG_DATA_HOME/shuttleduel.

--check Package: cpack builds shuttleduel_VERSION_ARCH.deb into a scratch folder; its file list
holds the program, the assets, the desktop entry, the icons and the metainfo; its Depends name the
package of every library the program links; unpacked into a scratch root, its program plays a
headless match from another folder, and desktop-file-validate and appstreamcli pass on what it
installs.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

DESKTOP_ID = "org.shuttleduel.ShuttleDuel"
# Paths under the prefix that any install must hold.
EXPECTED = [
    "bin/shuttleduel",
    "share/shuttleduel/badminton.db",
    "share/shuttleduel/HeroPhysics.plist",
    "share/shuttleduel/fonts/en_strings.xml",
    "share/shuttleduel/sound/menu.mp3",
    f"share/applications/{DESKTOP_ID}.desktop",
    f"share/metainfo/{DESKTOP_ID}.metainfo.xml",
    "share/man/man6/shuttleduel.6.gz",
] + [f"share/icons/hicolor/{s}x{s}/apps/shuttleduel.png" for s in (16, 24, 32, 48, 64, 128, 256, 512)]

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        print("FAIL: " + message)
    return ok


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=240, **kw)


def desktop_exec(prefix):
    """The program named by the desktop entry's Exec line, found under the prefix's bin/."""
    with open(os.path.join(prefix, f"share/applications/{DESKTOP_ID}.desktop"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("Exec="):
                return line[len("Exec="):].split()[0]
    return None


def plays_from_empty_folder(prefix, scratch, env_extra=None, data_dir=True):
    """Runs the prefix's program (as the desktop entry names it) headless from an empty folder."""
    name = desktop_exec(prefix)
    if not check(name == "shuttleduel", f"the desktop entry runs {name!r}, expected 'shuttleduel'"):
        return
    program = os.path.join(prefix, "bin", name)
    cwd = tempfile.mkdtemp(dir=scratch, prefix="cwd-")
    env = dict(os.environ)
    env.update(env_extra or {})
    cmd = [program, "--headless", "--autoplay", "--matches", "1", "--seed", "1", "--verbose"]
    if data_dir:
        cmd += ["--data-dir", os.path.join(scratch, "save")]
    r = run(cmd, cwd=cwd, env=env)
    out = r.stdout + r.stderr
    check(r.returncode == 0, f"the installed program exited {r.returncode}, expected 0:\n{out[-2000:]}")
    want = "assets from " + os.path.realpath(os.path.join(prefix, "share/shuttleduel"))
    check(want in out, f"expected the line {want!r}, got:\n" +
          "\n".join(l for l in out.splitlines() if "assets" in l))
    check("1 matches played" in r.stdout, f"expected '1 matches played', got:\n{r.stdout[-1000:]}")


def check_tree(prefix):
    for rel in EXPECTED:
        check(os.path.isfile(os.path.join(prefix, rel)), f"{rel} is missing from the install")
    check(not os.path.exists(os.path.join(prefix, "share/shuttleduel/icons")),
          "the desktop icons were also copied among the game's assets")


def check_install(args, scratch):
    prefix = os.path.join(scratch, "prefix")
    r = run(["cmake", "--install", args.build, "--prefix", prefix])
    if not check(r.returncode == 0, f"cmake --install failed:\n{r.stdout}{r.stderr}"):
        return
    check_tree(prefix)
    plays_from_empty_folder(prefix, scratch)
    # Without --data-dir the save goes to the user's data folder, not beside the program.
    xdg = os.path.join(scratch, "xdg")
    plays_from_empty_folder(prefix, scratch, {"XDG_DATA_HOME": xdg}, data_dir=False)
    check(os.path.isfile(os.path.join(xdg, "shuttleduel", "badminton.db")),
          "the save is not in $XDG_DATA_HOME/shuttleduel")
    check(not os.path.exists(os.path.join(prefix, "share/shuttleduel/badminton.db-journal")) and
          not os.path.exists(os.path.join(prefix, "share/shuttleduel/UserDefault.xml")),
          "the game wrote into its installed assets")


def linked_packages(program):
    """Debian packages that own the libraries the program links directly (readelf NEEDED)."""
    r = run(["readelf", "-d", program])
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", r.stdout)
    paths = {}
    for line in run(["ldd", program]).stdout.splitlines():
        m = re.match(r"\s*(\S+) => (\S+)", line)
        if m:
            paths[m.group(1)] = m.group(2)
    owners = {}
    for lib in needed:
        path = paths.get(lib)
        if not check(path is not None, f"ldd does not resolve {lib}"):
            continue
        owner = None
        for candidate in (path, os.path.realpath(path), "/usr" + path if path.startswith("/lib") else path):
            q = run(["dpkg-query", "-S", candidate])
            if q.returncode == 0:
                owner = q.stdout.split(":")[0].strip()
                break
        if check(owner, f"no package owns {path}"):
            owners[lib] = owner
    return owners


def check_package(args, scratch):
    out = os.path.join(scratch, "out")
    r = run(["cpack", "--config", os.path.join(args.build, "CPackConfig.cmake"), "-B", out])
    if not check(r.returncode == 0, f"cpack failed:\n{r.stdout}{r.stderr}"):
        return
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    if not check(len(debs) == 1 and re.fullmatch(rf"shuttleduel_\d+\.\d+\.\d+_{arch}\.deb", debs[0]),
                 f"expected one shuttleduel_VERSION_{arch}.deb, got {debs}"):
        return
    deb = os.path.join(out, debs[0])

    listing = run(["dpkg-deb", "-c", deb]).stdout
    files = {line.split()[-1].lstrip("./") for line in listing.splitlines() if line.strip()}
    for rel in EXPECTED:
        check("usr/" + rel in files, f"the package's file list lacks /usr/{rel}")

    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
    names = {d.strip().split()[0] for d in depends.split(",") if d.strip()}
    for lib, owner in linked_packages(args.program).items():
        check(owner in names, f"the program links {lib} from {owner}, which Depends lacks: {depends.strip()}")

    root = os.path.join(scratch, "root")
    r = run(["dpkg-deb", "-x", deb, root])
    if not check(r.returncode == 0, f"dpkg-deb -x failed: {r.stderr}"):
        return
    prefix = os.path.join(root, "usr")
    check_tree(prefix)
    plays_from_empty_folder(prefix, scratch)
    r = run(["desktop-file-validate", os.path.join(prefix, f"share/applications/{DESKTOP_ID}.desktop")])
    check(r.returncode == 0 and not r.stdout.strip(), f"desktop-file-validate: {r.stdout}{r.stderr}")
    r = run(["appstreamcli", "validate", "--no-net", os.path.join(prefix, f"share/metainfo/{DESKTOP_ID}.metainfo.xml")])
    check(r.returncode == 0, f"appstreamcli validate: {r.stdout}{r.stderr}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--check", choices=["Install", "Package"], required=True)
    p.add_argument("--build", required=True)
    p.add_argument("--program", required=True)
    args = p.parse_args()
    scratch = tempfile.mkdtemp(prefix="shuttleduel-install-")
    try:
        (check_install if args.check == "Install" else check_package)(args, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
