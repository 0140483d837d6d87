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

// What an upper library hands down at start (an editor to open, a reader to run) is kept
// for the program's life in one slot per hook: the slot of the hook that the static
// `setter` installs, `hookSlot<&Owner::setSomething>()`, holds a value of the setter's
// parameter type, empty until set.
template <class Hook>
Hook hookTypeOf(void (*)(const Hook &));

template <auto setter>
decltype(hookTypeOf(setter)) &hookSlot()
{
    static decltype(hookTypeOf(setter)) hook;
    return hook;
}

#endif // INSTALLABLE_H
