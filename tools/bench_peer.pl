#!/usr/bin/perl
# The peer of the speed benchmark: reads a Kovarin main database with Palm::PDB (Debian
# libpalm-pdb-perl) and writes date, start, end, type, project and note of every work entry as
# comma-separated lines, as a hand-written converter would.
# Usage: tools/bench_peer.pl KovarinDB.pdb OUT.csv
use strict;
use warnings;
use Palm::PDB;
use Palm::Raw;    # this creator has no handler of its own

my ($source, $destination) = @ARGV;
die "usage: $0 SOURCE DEST\n" unless defined $destination;

my @types = ("normal work", "work overtime", "vacation day", "decrease overtime",
             "public holiday", "religious holiday", "report sick", "manual decrease",
             "manual increase", "statistic only", "partial vacation day", "partial sick");

my $pdb = Palm::PDB->new;
$pdb->Load($source);
open(my $out, '>:raw', $destination) or die "$destination: $!\n";
for my $record (@{ $pdb->{records} }) {
    my $data = $record->{data};
    next unless substr($data, 0, 1) eq '0';
    my $code = substr($data, 26, 2);
    $code =~ tr/0-9//cd;
    my $type = $code eq '' ? $types[0] : ($types[$code] // $code);
    my ($project) = unpack('Z*', substr($data, 32, 16));
    my ($note) = length($data) > 83 ? unpack('Z*', substr($data, 83)) : ('');
    $note =~ tr/\n/ /;
    print $out join(',', substr($data, 1, 10), substr($data, 12, 5), substr($data, 18, 5), $type,
                    $project, $note), "\r\n";
}
close($out) or die "$destination: $!\n";
