#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The media users keep their workbooks on, for the media tests:
#   media.sh mount ROOT     mounts under ROOT what this machine can, and lists in ROOT/media.txt
#                           one medium a line: its name and the folder to keep workbooks in
#   media.sh unmount ROOT   unmounts them and stops the servers it started
# Local folders always (a plain one, and two the tests load a fault shim for, standing in for
# kernel NFS and CIFS); with root and /dev/fuse, real FUSE file systems: a FAT and an exFAT
# stick, an NTFS disk, bindfs, sshfs to an sshd on 127.0.0.1, SMB through smbnetfs to an smbd
# bound to the loopback; and a read-only mount holding WORKBOOK, when given as third argument.
set -uo pipefail
action="$1"
root="$2"
workbook="${3:-}"
mkdir -p "$root"
list="$root/media.txt"

found() { echo "$1 $2" >>"$list"; }
have() { command -v "$1" >/dev/null 2>&1; }

unmount_all() {
    for point in readonly smb sshfs bindfs ntfs exfat vfat; do
        mountpoint -q "$root/$point" 2>/dev/null && { fusermount -u "$root/$point" 2>/dev/null ||
            umount -l "$root/$point" 2>/dev/null; }
    done
    [ -f "$root/exfat.loop" ] && losetup -d "$(cat "$root/exfat.loop")" 2>/dev/null
    for pidfile in "$root/sshd/pid" "$root/samba/run/smbd.pid"; do
        [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
    done
    sleep 0.2
    rm -rf --one-file-system "$root"
}

if [ "$action" = unmount ]; then
    unmount_all
    exit 0
fi
[ "$action" = mount ] || { echo "usage: media.sh mount|unmount ROOT [WORKBOOK]" >&2; exit 2; }
unmount_all
mkdir -p "$root"
: >"$list"

mkdir -p "$root/local" "$root/nfs" "$root/cifs"
found local "$root/local"
found nfs "$root/nfs"
found cifs "$root/cifs"

if [ "$(id -u)" -ne 0 ] || [ ! -c /dev/fuse ]; then
    exit 0
fi

image() { # NAME MAKER...
    local name="$1"
    shift
    truncate -s 64M "$root/$name.img" && "$@" "$root/$name.img" >/dev/null 2>&1 &&
        mkdir -p "$root/$name"
}
if have fusefat && have mkfs.vfat && image vfat mkfs.vfat &&
    fusefat -o rw+ "$root/vfat.img" "$root/vfat" >/dev/null 2>&1; then
    found vfat "$root/vfat"
fi
if have mount.exfat-fuse && have mkfs.exfat && image exfat mkfs.exfat &&
    loop="$(losetup -f --show "$root/exfat.img" 2>/dev/null)"; then
    echo "$loop" >"$root/exfat.loop"
    mount.exfat-fuse "$loop" "$root/exfat" >/dev/null 2>&1 && found exfat "$root/exfat"
fi
if have ntfs-3g && have mkntfs && image ntfs mkntfs -F -Q &&
    ntfs-3g "$root/ntfs.img" "$root/ntfs" >/dev/null 2>&1; then
    found ntfs "$root/ntfs"
fi
if have bindfs; then
    mkdir -p "$root/bindfs-source" "$root/bindfs"
    bindfs "$root/bindfs-source" "$root/bindfs" >/dev/null 2>&1 && found bindfs "$root/bindfs"
fi

if have sshfs && [ -x /usr/sbin/sshd ]; then
    keys="$root/sshd"
    mkdir -p "$keys" "$root/sshfs-source" "$root/sshfs" /run/sshd
    ssh-keygen -q -t ed25519 -N '' -f "$keys/host" && ssh-keygen -q -t ed25519 -N '' -f "$keys/client"
    cp "$keys/client.pub" "$keys/authorized_keys"
    for port in $(seq 22220 22239); do
        cat >"$keys/config" <<CONFIG
ListenAddress 127.0.0.1
Port $port
HostKey $keys/host
AuthorizedKeysFile $keys/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
StrictModes no
UsePAM no
PidFile $keys/pid
Subsystem sftp internal-sftp
CONFIG
        /usr/sbin/sshd -f "$keys/config" -E "$keys/log" && break
    done
    for _ in $(seq 50); do [ -f "$keys/pid" ] && break; sleep 0.1; done
    sshfs -p "$port" -o "IdentityFile=$keys/client,StrictHostKeyChecking=no" \
        -o "UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR" \
        "root@127.0.0.1:$root/sshfs-source" "$root/sshfs" >/dev/null 2>&1 &&
        found sshfs "$root/sshfs"
fi

if have smbnetfs && [ -x /usr/sbin/smbd ]; then
    samba="$root/samba"
    mkdir -p "$samba/run" "$samba/state" "$samba/share" "$samba/home/.smb" "$root/smb"
    chmod 777 "$samba/share"
    cat >"$samba/smb.conf" <<CONFIG
[global]
interfaces = lo
bind interfaces only = yes
disable netbios = yes
server role = standalone server
map to guest = Bad User
pid directory = $samba/run
lock directory = $samba/state
state directory = $samba/state
cache directory = $samba/state
private dir = $samba/state
log file = $samba/log
[partage]
path = $samba/share
read only = no
guest ok = yes
force user = root
CONFIG
    printf '[global]\nclient min protocol = SMB2\n' >"$samba/home/.smb/smb.conf"
    printf 'auth "guest" ""\n' >"$samba/home/.smb/smbnetfs.conf"
    chmod 600 "$samba/home/.smb/smb.conf" "$samba/home/.smb/smbnetfs.conf"
    if /usr/sbin/smbd -D -s "$samba/smb.conf" && HOME="$samba/home" smbnetfs "$root/smb" \
        >/dev/null 2>&1; then
        for _ in $(seq 50); do
            [ -d "$root/smb/127.0.0.1/partage" ] && { found smb "$root/smb/127.0.0.1/partage"; break; }
            sleep 0.2
        done
    fi
fi

if [ -n "$workbook" ]; then
    mkdir -p "$root/readonly-source" "$root/readonly"
    cp "$workbook" "$root/readonly-source/vehicule.xls"
    mount --bind "$root/readonly-source" "$root/readonly" 2>/dev/null &&
        mount -o remount,ro,bind "$root/readonly" 2>/dev/null && found readonly "$root/readonly"
fi
exit 0
