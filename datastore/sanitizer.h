#ifndef SANITIZER_H
#define SANITIZER_H

// TUMO_UNDER_ADDRESS_SANITIZER is defined in a build with the address sanitizer, which
// keeps an allocator of its own and makes everything several times slower.
#if defined(__SANITIZE_ADDRESS__)
#define TUMO_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUMO_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

#endif // SANITIZER_H
