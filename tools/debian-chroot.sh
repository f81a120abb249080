# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# A Debian release in a folder, for the tools that try this repository on a
# fresh Debian (tools/debootstrap-check, tools/debian-test). Sourced, with
# $tool set to the sourcing command's name for its messages. Every command here
# needs root, and the mounts need a private mount namespace
# (chroot_enter_namespace), so that they go away with the process.

# The archive that this machine's own apt sources use for Debian: RELEASE's
# entry if they list one, or else the first main suite of Debian (not -security
# or -updates), which holds every release. DEBIAN_MIRROR=URL chooses another.
debian_mirror() { # RELEASE
  local mirror=${DEBIAN_MIRROR:-}
  if [ -z "$mirror" ]; then
    mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' \
               'Target-Of: deb' 'Identifier: Packages' 'Origin: Debian' 2>/dev/null |
             awk -v release="$1" '$1 == release {print $2; found = 1; exit} $1 !~ /-/ && !other {other = $2}
                  END {if (!found && other) print other}')
    mirror=${mirror%/}
  fi
  [ -n "$mirror" ] || {
    echo "$tool: no Debian archive in this machine's apt sources (after apt-get update);" >&2
    echo "  name one: DEBIAN_MIRROR=URL $tool" >&2
    return 2
  }
  echo "$mirror"
}

chroot_require_root() {
  [ "$(id -u)" -eq 0 ] || { echo "$tool: run me as root" >&2; exit 2; }
  command -v debootstrap >/dev/null || { echo "$tool: apt-get install debootstrap" >&2; exit 2; }
}

# Runs the calling script again in a private mount namespace: the chroot's
# mounts end with it. Call as chroot_enter_namespace "$0" "$@".
chroot_enter_namespace() {
  if [ -z "${SPIRAL_IN_NAMESPACE:-}" ]; then
    export SPIRAL_IN_NAMESPACE=1
    exec unshare --mount --propagation private "$@"
  fi
}

# A minimal RELEASE in ROOT, which must not exist yet; debootstrap's own log
# goes to LOG. A download that breaks off leaves ROOT half made: the caller
# removes it and starts again.
debian_bootstrap() { # RELEASE ROOT LOG
  local mirror
  mirror=$(debian_mirror "$1") || exit 2
  echo "$tool: debootstrap $1 from $mirror into $2"
  debootstrap --variant=minbase "$1" "$2" "$mirror" >"$3" 2>&1 || {
    tail -n 5 "$3" >&2
    return 1
  }
}

# The committed tree of REPO (HEAD), as a clean checkout has it, into DEST.
copy_committed_tree() { # REPO DEST
  mkdir -p "$2"
  git -C "$1" archive --format=tar HEAD | tar -x -C "$2"
  echo "$tool: commit $(git -C "$1" rev-parse HEAD)"
}

# What a program in ROOT needs of the running system. The host's /tmp is shared
# so that X servers here and there see each other's display locks (their
# sockets share one network namespace) and never collide.
chroot_mount() { # ROOT
  mount -t proc proc "$1/proc"
  mount -t sysfs sys "$1/sys"
  mount --bind /dev "$1/dev"
  mount --bind /dev/pts "$1/dev/pts"
  mount -t tmpfs shm "$1/dev/shm"
  mount --bind /tmp "$1/tmp"
  cp /etc/resolv.conf "$1/etc/resolv.conf"
}

# COMMAND in the copied tree inside ROOT (or in DIR), as root, with a clean
# environment but for the NAME=VALUE settings given.
in_chroot() { # ROOT COMMAND [DIR [NAME=VALUE...]]
  chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "${@:4}" bash -c "cd '${3:-/root/spiral-insert}' && $2"
}

# The packages of a cached system: all that tools/setup-deps installs, and what
# building the program for the browser and for Windows needs, which are built
# in Debian 13.
system_packages() { # REPO
  "$1/tools/setup-deps" --list
  "$1/tools/web/deps" --list build
  "$1/tools/windows/deps" --list
}

# A cached RELEASE with the packages above, made once (debootstrapped, then
# the packages installed) into a cache outside the checkout, keyed by the
# release and that package list: a changed list makes a new one, and the old
# one stays until removed by hand, when no run uses it. A cache counts only
# once it is finished; anything half made is removed and made again by the
# next run. Only one run makes it at a time; a second waits, then finds it
# finished. Sets $system.
debian_cached_system() { # RELEASE REPO
  local release=$1 repo=$2 key
  local cache_root="${SPIRAL_DEBIAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spiral-insert/debian}"
  key=$( { echo "$release"; system_packages "$repo"; } | sha256sum | cut -c1-16)
  system="$cache_root/$release-$key"
  [ -f "$system/.complete" ] && return 0
  mkdir -p "$cache_root"
  exec 9>"$cache_root/$release.lock"
  flock 9
  [ -f "$system/.complete" ] || make_system "$release" "$repo" "$cache_root/$release-$key-logs"
  exec 9>&-
}

make_system() { # RELEASE REPO LOGS
  local release=$1 repo=$2 logs=$3 work="$system.build" start=$SECONDS
  rm -rf --one-file-system "$work" "$logs"
  mkdir -p "$logs"
  debian_bootstrap "$release" "$work" "$logs/debootstrap.log" || system_failed "debootstrap $release" "$logs/debootstrap.log"
  echo "$tool: debootstrap took $((SECONDS - start)) s"
  copy_committed_tree "$repo" "$work/root/spiral-insert" >/dev/null
  # The mounts go with this subshell's namespace, before the folder is renamed.
  echo "$tool: installing the packages of tools/setup-deps, tools/web/deps and tools/windows/deps in $release"
  unshare --mount --propagation private bash -c "
    set -e; . '$repo/tools/debian-chroot.sh'
    chroot_mount '$work'; in_chroot '$work' 'tools/setup-deps && tools/web/deps build && tools/windows/deps'" >"$logs/setup-deps.log" 2>&1 ||
    system_failed "installing the packages of tools/setup-deps, tools/web/deps and tools/windows/deps in $release" "$logs/setup-deps.log"
  rm -rf --one-file-system "$work/root/spiral-insert" "$work/var/cache/apt/archives/"*.deb "$work/etc/resolv.conf"
  # A system made for another package list stays: another checkout's run may
  # be standing on it at this moment.
  rm -rf --one-file-system "$system"
  mv "$work" "$system"
  touch "$system/.complete"
  echo "$tool: $release made in $((SECONDS - start)) s in all: $system"
}

system_failed() { # STEP LOG
  echo "$tool: $1 failed (log: $2)" >&2
  echo "$tool: fix the cause and run $tool again; it makes that system over from the start." >&2
  exit 1
}

# A fresh layer (overlayfs) over the cached RELEASE for this run, mounted at
# $root; it goes when the calling script ends, so the cache never changes.
debian_layer() { # RELEASE REPO
  debian_cached_system "$1" "$2"
  scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/spiral-$1.XXXXXX")
  root=$scratch/root
  trap 'umount -R "$root" 2>/dev/null || true; rm -rf --one-file-system "$scratch"' EXIT
  mkdir -p "$scratch/upper" "$scratch/work" "$root"
  mount -t overlay overlay -o "lowerdir=$system,upperdir=$scratch/upper,workdir=$scratch/work" "$root" ||
    system_failed "mounting a layer over $system" "the message above"
}
