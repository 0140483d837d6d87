// The picture worker program: see PictureService.

#include "pictureservice.h"
#include "pictureworker.h"

#include <cstddef>

#if !defined(TUMO_UNDER_ADDRESS_SANITIZER)
// The worker's allocator is the C library's, noting every allocation that fails: the
// decoders take a failed allocation for a broken picture, which the worker answers as one
// beyond its memory instead.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);

void *malloc(size_t size) noexcept
{
    void *pointer = __libc_malloc(size);
    if (!pointer && size)
        PictureService::noteAllocationFailure();
    return pointer;
}

void *calloc(size_t count, size_t size) noexcept
{
    void *pointer = __libc_calloc(count, size);
    if (!pointer && count && size)
        PictureService::noteAllocationFailure();
    return pointer;
}

void *realloc(void *pointer, size_t size) noexcept
{
    void *moved = __libc_realloc(pointer, size);
    if (!moved && size)
        PictureService::noteAllocationFailure();
    return moved;
}
}
#endif

int main(int argc, char *argv[])
{
    return PictureService::run(argc, argv);
}
