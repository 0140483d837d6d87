#ifndef ADMINISTRATIONS_H
#define ADMINISTRATIONS_H

// Makes the main windows' buttons open the competition, template and ranking-points
// administrations, and lets the file menu's import take template files.
void registerCompetitionAdministrations();

#endif // ADMINISTRATIONS_H
