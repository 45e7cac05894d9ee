// The floor of the browser's first frame: an emscripten page that puts one
// 640 x 480 frame on its canvas and does nothing else, to measure the
// program's page against in the same run (bench/web_network.py).
#include <emscripten.h>
#include <stdint.h>

enum { kWidth = 640, kHeight = 480 };

EM_JS(void, put_frame, (const uint8_t* pixels, int width, int height), {
  var canvas = document.getElementById('page');
  var image = new ImageData(
      new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
      height);
  canvas.getContext('2d', {alpha : false}).putImageData(image, 0, 0);
});

static uint8_t pixels[kWidth * kHeight * 4];

int main(void) {
  // Bands of grey, so that the frame is a picture rather than one colour.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &pixels[4 * (y * kWidth + x)];
      p[0] = p[1] = p[2] = (uint8_t)((x / 40 + y / 40) % 2 ? 0x55 : 0xaa);
      p[3] = 0xff;
    }
  }
  put_frame(pixels, kWidth, kHeight);
  return 0;
}
