#ifndef INSTALLABLE_H
#define INSTALLABLE_H

// The replaceable services of the program (clock, prompter, sound, touch devices,
// on-screen keyboard) share one way of being swapped: the program runs with a default
// one, a test installs its own for as long as it lives. A service derives from
// Installable<itself> and returns installedOr(&itsDefault) from its instance().
template <class Service>
class Installable
{
public:
    // Installs a replacement (not owned); nullptr restores the default.
    static void install(Service *replacement) { slot() = replacement; }

protected:
    static Service *installedOr(Service *fallback)
    {
        Service *installed = slot();
        return installed ? installed : fallback;
    }

private:
    static Service *&slot()
    {
        static Service *installed = nullptr;
        return installed;
    }
};

#endif // INSTALLABLE_H
