#!/usr/bin/env python3
"""Writes the game systems shipped in workdir/TUMO_Templates (the files are committed; run
this again only to change them).

  tournaments, each against each:  3, 4, 5 and 6 teams      (*.csv)
  leagues, home and away:          6, 8 and 10 teams        (*.lig)
  preliminary and final round:     8 teams in two groups,
                                   semi-finals and finals   (*.tumo)

Tournament matches are ordered so that a team rests between its matches wherever the number
of teams allows it. League days follow the circle method: every team plays once a day, no team
is at home or away more than twice in a row, and the second half repeats the pairings of the
first with home and away swapped.

Usage: make_templates.py [OUT_DIR]   (default: workdir/TUMO_Templates beside this script)
"""

import itertools
import os
import sys


def tournament_order(n):
    """All pairings of n teams in an order that lets every team rest as long as possible:
    the longest shortest rest between two matches of a team, and where a team must play
    twice in a row (three or four teams), as few such matches as possible."""
    pairs = list(itertools.combinations(range(1, n + 1), 2))
    for rest in range(n // 2, 1, -1):
        order = search_order(pairs, rest, 0)
        if order:
            return balance_first_named(order, n)
    for back_to_back in range(len(pairs)):
        order = search_order(pairs, 1, back_to_back)
        if order:
            return balance_first_named(order, n)
    raise RuntimeError("no order for %d teams" % n)


def search_order(pairs, rest, back_to_back):
    """Depth-first search for an order in which a team's matches lie at least `rest` apart,
    allowing `back_to_back` exceptions of a team playing in two matches in a row. Pairs
    whose teams have waited longest are tried first, which finds an order at once for the
    small fields here."""
    order, last = [], {}

    def waits(pair):
        index = len(order)
        return sorted(index - last.get(team, -len(pairs)) for team in pair)

    def step(left, allowance):
        if not left:
            return True
        index = len(order)
        for pair in sorted(left, key=lambda p: ([-w for w in waits(p)], p)):
            shortest = waits(pair)[0]
            extra = 1 if shortest == 1 else 0
            if shortest < rest or extra > allowance:
                continue
            kept = {team: last.get(team) for team in pair}
            order.append(pair)
            for team in pair:
                last[team] = index
            if step(left - {pair}, allowance - extra):
                return True
            order.pop()
            for team, value in kept.items():
                if value is None:
                    del last[team]
                else:
                    last[team] = value
        return False

    return list(order) if step(frozenset(pairs), back_to_back) else None


def balance_first_named(order, n):
    """Who is named first (and so wears the first colours) is shared out evenly."""
    first = {team: 0 for team in range(1, n + 1)}
    result = []
    for a, b in order:
        if first[b] < first[a]:
            a, b = b, a
        first[a] += 1
        result.append((a, b))
    return result


def league_days(n):
    """Circle method: team n meets team r on day r, the others meet the teams the same
    distance before and after r; who is at home alternates so that no team is at home or
    away more than twice in a row. The second half holds the same pairings with home and
    away swapped, begun with the second day's so that no pairing meets on two days in a
    row and no team has three home or away days in a row across the turn."""
    rounds = n - 1
    first_half = []
    for r in range(rounds):
        opponent = r + 1
        pairs = [(n, opponent) if r % 2 == 0 else (opponent, n)]
        for i in range(1, n // 2):
            a, b = (r + i) % rounds + 1, (r - i) % rounds + 1
            pairs.append((a, b) if i % 2 == 0 else (b, a))
        first_half.append(pairs)
    second_half = [[(b, a) for a, b in pairs] for pairs in first_half[1:] + first_half[:1]]
    return first_half + second_half


def write(path, lines):
    data = "".join(line + "\n" for line in lines).encode("latin-1")
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "workdir", "TUMO_Templates")
    os.makedirs(out, exist_ok=True)

    for n in (3, 4, 5, 6):
        lines = ["Sivorn-Turniersystem"]
        for number, (a, b) in enumerate(tournament_order(n), start=1):
            lines.append("%d;%d;%d" % (number, a, b))
        write(os.path.join(out, "Turnier %d Mannschaften jeder gegen jeden.csv" % n), lines)

    for n in (6, 8, 10):
        lines = []
        number = 0
        for day, pairs in enumerate(league_days(n), start=1):
            for a, b in pairs:
                number += 1
                lines.append("%d;1;%d;%d;%d" % (day, number, a, b))
        write(os.path.join(out, "Liga %d Mannschaften Hin- und Rückrunde.lig" % n), lines)

    # Group A holds teams 1 to 4, group B teams 5 to 8; their matches alternate, so every
    # team rests at least one match.
    group_a = [(1, 2), (3, 4), (1, 3), (2, 4), (1, 4), (2, 3)]
    lines = ["TuMo-complex"]
    number = 0
    for (a1, a2), (b1, b2) in zip(group_a, group_a):
        number += 1
        lines.append("A;%d;%d;%d" % (number, a1, a2))
        number += 1
        lines.append("B;%d;%d;%d" % (number, b1 + 4, b2 + 4))
    finals = [
        ("A4", "B4", "Spiel um Platz 7"),
        ("A1", "B2", "Halbfinale 1"),
        ("A3", "B3", "Spiel um Platz 5"),
        ("B1", "A2", "Halbfinale 2"),
    ]
    numbers = {}
    for team1, team2, label in finals:
        number += 1
        numbers[label] = number
        lines.append("F;%d;%s;%s;%s" % (number, team1, team2, label))
    semi1, semi2 = numbers["Halbfinale 1"], numbers["Halbfinale 2"]
    number += 1
    third = number
    lines.append("F;%d;L%d;L%d;Spiel um Platz 3" % (third, semi1, semi2))
    number += 1
    final = number
    lines.append("F;%d;W%d;W%d;Finale" % (final, semi1, semi2))
    places = [final, third, numbers["Spiel um Platz 5"], numbers["Spiel um Platz 7"]]
    place = 0
    for match in places:
        place += 1
        lines.append("Platz;R;%d;W%d" % (place, match))
        place += 1
        lines.append("Platz;R;%d;L%d" % (place, match))
    write(os.path.join(out, "Vor- und Finalrunde 8 Mannschaften in 2 Gruppen.tumo"), lines)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
