/* Synthetic touches for the window tests, preloaded into cubenets.
 *
 * X servers without a touch screen (Xvfb) have no way to make touch events,
 * and xdotool only moves the core pointer. Preloaded with LD_PRELOAD and
 * given a FIFO in CUBENETS_TEST_TOUCH_FIFO, this library reads one command
 * a line from it on a thread of its own and pushes the SDL events a touch
 * screen makes into the program's event queue (SDL_PushEvent is safe from
 * any thread and wakes a program blocked waiting for events):
 *
 *   finger-down ID X Y    SDL_FINGERDOWN, X and Y shares of the window (0..1)
 *   finger-move ID X Y    SDL_FINGERMOTION
 *   finger-up ID X Y      SDL_FINGERUP
 *   touch-mouse-down X Y  a left button press in window points that a system
 *   touch-mouse-up X Y    makes of a touch (which = SDL_TOUCH_MOUSEID)
 *
 * Each command is answered with nothing; a line it cannot read is reported
 * on stderr and skipped. The program itself is not changed in any way.
 */
#include <SDL.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void push_finger(Uint32 type, long id, float x, float y) {
  SDL_Event event;
  SDL_zero(event);
  event.type = type;
  event.tfinger.timestamp = SDL_GetTicks();
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  if (SDL_PushEvent(&event) < 0) {
    fprintf(stderr, "touch_shim: SDL_PushEvent: %s\n", SDL_GetError());
  }
}

static void push_touch_mouse(int down, int x, int y) {
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.timestamp = SDL_GetTicks();
  event.button.which = SDL_TOUCH_MOUSEID;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  if (SDL_PushEvent(&event) < 0) {
    fprintf(stderr, "touch_shim: SDL_PushEvent: %s\n", SDL_GetError());
  }
}

static void* read_commands(void* path) {
  FILE* commands = fopen((const char*)path, "r");
  if (commands == NULL) {
    perror("touch_shim: cannot open the command FIFO");
    return NULL;
  }
  char line[256];
  while (fgets(line, sizeof line, commands) != NULL) {
    char word[32];
    long id = 0;
    float x = 0, y = 0;
    int ix = 0, iy = 0;
    if (sscanf(line, "finger-%31s %ld %f %f", word, &id, &x, &y) == 4) {
      if (strcmp(word, "down") == 0) {
        push_finger(SDL_FINGERDOWN, id, x, y);
      } else if (strcmp(word, "move") == 0) {
        push_finger(SDL_FINGERMOTION, id, x, y);
      } else if (strcmp(word, "up") == 0) {
        push_finger(SDL_FINGERUP, id, x, y);
      } else {
        fprintf(stderr, "touch_shim: unknown command: %s", line);
      }
    } else if (sscanf(line, "touch-mouse-%31s %d %d", word, &ix, &iy) == 3) {
      push_touch_mouse(strcmp(word, "down") == 0, ix, iy);
    } else {
      fprintf(stderr, "touch_shim: unknown command: %s", line);
    }
  }
  fclose(commands);
  return NULL;
}

__attribute__((constructor)) static void start_touch_shim(void) {
  const char* path = getenv("CUBENETS_TEST_TOUCH_FIFO");
  if (path == NULL || path[0] == '\0') return;
  pthread_t thread = 0;
  if (pthread_create(&thread, NULL, read_commands, (void*)path) != 0) {
    fprintf(stderr, "touch_shim: cannot start its thread\n");
    return;
  }
  pthread_detach(thread);
}
