// SDL declares these two only when it is built for Android. Forced into the phone's sources when
// they are compiled against the desktop's SDL headers, with the same declarations, so that the
// rest of each file is checked; nothing of it is linked.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif
void* SDL_AndroidGetJNIEnv(void);
const char* SDL_AndroidGetInternalStoragePath(void);
#ifdef __cplusplus
}
#endif
