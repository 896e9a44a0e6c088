#!/usr/bin/perl
# SPDX-License-Identifier: GPL-2.0-or-later
# picture_in_window.pl WINDOW.xwd PICTURE.bmp
# Exits 0 when the 24-bit bitmap appears, pixel for pixel, somewhere in the window's dump (xwd of a
# 24- or 32-bit true-colour window), and prints where; exits 1 otherwise. Perl's core only.
use strict;
use warnings;

sub slurp {
  open(my $f, '<:raw', $_[0]) or die "$_[0]: $!\n";
  local $/;
  return <$f>;
}

my ($xwd, $bmp) = map { slurp($_) } @ARGV[0, 1];

# The dump: a header of 25 big-endian words, the window's name, the colours, then the rows.
my @h = unpack('N25', $xwd);
my ($header, $format, $width, $height, $order, $bpp, $line, $colours) = @h[0, 2, 4, 5, 7, 11, 12, 19];
die "xwd: not a 32-bit ZPixmap dump\n" unless $format == 2 && $bpp == 32;
my $start = $header + 12 * $colours;
my @window;
for my $y (0 .. $height - 1) {
  my @pixels = unpack($order == 0 ? 'V*' : 'N*', substr($xwd, $start + $y * $line, $width * 4));
  push @window, join('', map { pack('C3', ($_ >> 16) & 255, ($_ >> 8) & 255, $_ & 255) } @pixels);
}

# The bitmap: rows from the bottom up, blue-green-red, each padded to four bytes.
die "bmp: not a bitmap\n" unless substr($bmp, 0, 2) eq 'BM';
my ($offset) = unpack('V', substr($bmp, 10, 4));
my ($pw, $ph) = unpack('l<l<', substr($bmp, 18, 8));
my ($pbpp) = unpack('v', substr($bmp, 28, 2));
die "bmp: not 24 bits a pixel\n" unless $pbpp == 24;
my $stride = int(($pw * 3 + 3) / 4) * 4;
my @picture;
for my $y (0 .. abs($ph) - 1) {
  my $row = substr($bmp, $offset + ($ph > 0 ? abs($ph) - 1 - $y : $y) * $stride, $pw * 3);
  $row =~ s/(.)(.)(.)/$3$2$1/gs;
  push @picture, $row;
}

my $best = 0;
for my $top (0 .. $height - @picture) {
  my $at = -1;
  while (($at = index($window[$top], $picture[0], $at + 1)) >= 0) {
    next if $at % 3;
    my $rows = 1;
    $rows++ while $rows < @picture && substr($window[$top + $rows], $at, $pw * 3) eq $picture[$rows];
    if ($rows == @picture) {
      printf "the %dx%d picture stands at %d,%d of the %dx%d window\n", $pw, abs($ph), $at / 3, $top, $width, $height;
      exit 0;
    }
    $best = $rows if $rows > $best;
  }
}
print "the picture is not in the window (at most $best of its rows match in a row)\n";
exit 1;
