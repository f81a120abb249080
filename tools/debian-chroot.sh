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

# COMMAND in the copied tree inside ROOT, as root, with a clean environment.
in_chroot() { # ROOT COMMAND
  chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb bash -c "cd /root/spiral-insert && $2"
}
