#ifndef ADMINISTRATIONS_H
#define ADMINISTRATIONS_H

// Makes the main windows' buttons open the competition, template and ranking-points
// administrations, and connects them to the results service and the league results site.
void registerCompetitionAdministrations();

#endif // ADMINISTRATIONS_H
