// Compiled only so that its target builds the precompiled headers (cmake/PrecompiledHeaders.cmake).
