/* The physical floor of the speed benchmark: read()s the whole database and write()s a file of the
 * given size, converting nothing. Both go through one buffer that stays in the cache, the fastest
 * a converter that reads its input and writes its output can be. The file takes its name as an
 * export must, whole or not at all: written beside it, made durable, renamed, the folder synced.
 * Usage: bench_floor KovarinDB.pdb OUT SIZE */
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static char buffer[1 << 17];

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s SOURCE DEST SIZE\n", argv[0]);
        return 2;
    }
    int in = open(argv[1], O_RDONLY);
    if (in < 0) {
        perror(argv[1]);
        return 1;
    }
    ssize_t got;
    while ((got = read(in, buffer, sizeof buffer)) > 0)
        ;
    if (got < 0) {
        perror(argv[1]);
        return 1;
    }
    close(in);

    char aside[4096];
    snprintf(aside, sizeof aside, "%s.floor", argv[2]);
    int out = open(aside, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0) {
        perror(aside);
        return 1;
    }
    for (long long left = atoll(argv[3]); left > 0;) {
        ssize_t put =
            write(out, buffer, left < (long long)sizeof buffer ? (size_t)left : sizeof buffer);
        if (put < 0) {
            perror(argv[2]);
            return 1;
        }
        left -= put;
    }
    if (fsync(out) != 0 || close(out) != 0 || rename(aside, argv[2]) != 0) {
        perror(argv[2]);
        return 1;
    }
    char name[4096];
    snprintf(name, sizeof name, "%s", argv[2]);
    int folder = open(dirname(name), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || fsync(folder) != 0) {
        perror(argv[2]);
        return 1;
    }
    return close(folder) == 0 ? 0 : 1;
}
