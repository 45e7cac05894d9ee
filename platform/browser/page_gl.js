// The page shown through WebGL: the graphics processor scales it.
//
// The texture is the 640 × 480 page in colour indices, of which each present
// uploads only the rectangle that changed (a whole change is 300 KB, not the
// 33 MB of a 4K canvas). A fragment shader then works out the device pixels
// that rectangle reaches (the drawing buffer is kept between presents; all
// of it after a resize) with the rule of screen/sharp_scale.cpp, in the same
// integers: along each axis, the share of each page pixel the device pixel
// covers, in 1/256 from the rounded running total; the row blended first,
// rounded, then the rows; black outside the placement. Inside a page pixel
// that is its colour, so whole multiples are exact blocks, and above the
// page's size only the one device pixel an edge runs through is blended.
//
// create() answers null where WebGL 2 is missing or its context cannot be
// made; the page half then draws as without it.

mergeInto(LibraryManager.library, {
  $cubenetsGl: {
    kVertex: [
      '#version 300 es',
      // One triangle over the whole canvas.
      'void main() {',
      '  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));',
      '  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);',
      '}'].join('\n'),

    kFragment: [
      '#version 300 es',
      'precision highp float;',
      'precision highp int;',
      'precision highp usampler2D;',
      'uniform usampler2D page;',
      // x, y, width, height of the page on the canvas, y downwards.
      'uniform ivec4 placement;',
      'uniform int canvasHeight;',
      'uniform ivec3 palette[16];',
      'out vec4 colour;',
      // Past the 64 page pixels under a device pixel (a page shown below a
      // tenth of its size) the rest is left out.
      'const int kMaxTaps = 64;',
      // A covered length, in 1/extent of a page pixel, in 1/256 of the
      // device pixel, rounded.
      'int rounded(int covered, int pageExtent) {',
      '  return (covered * 512 + pageExtent) / (2 * pageExtent);',
      '}',
      // Device pixel j of `extent` covers page positions [j·pageExtent,
      // (j + 1)·pageExtent) in 1/extent of a page pixel; page pixel i gets
      // the rounded total up to its end less the rounded total up to its
      // start.
      'int share(int i, int start, int extent, int pageExtent) {',
      '  int end = start + pageExtent;',
      '  return rounded(min(end, (i + 1) * extent) - start, pageExtent) -',
      '         rounded(max(start, i * extent) - start, pageExtent);',
      '}',
      'void main() {',
      '  int j = int(gl_FragCoord.x) - placement.x;',
      '  int k = canvasHeight - 1 - int(gl_FragCoord.y) - placement.y;',
      '  if (j < 0 || k < 0 || j >= placement.z || k >= placement.w) {',
      '    colour = vec4(0.0, 0.0, 0.0, 1.0);',
      '    return;',
      '  }',
      '  int startX = j * 640;',
      '  int firstX = startX / placement.z;',
      '  int lastX = min((startX + 639) / placement.z, firstX + kMaxTaps - 1);',
      '  int startY = k * 480;',
      '  int firstY = startY / placement.w;',
      '  int lastY = min((startY + 479) / placement.w, firstY + kMaxTaps - 1);',
      '  ivec3 sum = ivec3(128);',
      '  for (int r = firstY; r <= lastY; ++r) {',
      '    ivec3 row = ivec3(128);',
      '    for (int i = firstX; i <= lastX; ++i) {',
      '      uint index = texelFetch(page, ivec2(i, r), 0).r & 15u;',
      '      row += share(i, startX, placement.z, 640) * palette[index];',
      '    }',
      '    sum += share(r, startY, placement.w, 480) * (row >> 8);',
      '  }',
      '  colour = vec4(vec3(sum >> 8) / 255.0, 1.0);',
      '}'].join('\n'),

    // The WebGL state of `canvas`, or null (no WebGL 2, no context, or a
    // shader the driver refuses). `palette` is sixteen [r, g, b].
    create: function (canvas, palette) {
      var gl = null;
      try {
        gl = canvas.getContext('webgl2', {
          alpha: false, antialias: false, depth: false, stencil: false,
          // Kept, so that a present draws only the device pixels the
          // change reaches: far less for the graphics processor (a
          // software one on a weak machine) than the whole canvas anew.
          premultipliedAlpha: false, preserveDrawingBuffer: true,
          powerPreference: 'low-power',
        });
      } catch (e) {
        gl = null;
      }
      if (!gl) return null;
      var state = {gl: gl, palette: palette, program: null, texture: null, uniforms: {},
                   drawn: null};  // the canvas size and placement last drawn whole
      return cubenetsGl.prepare(state) ? state : null;
    },

    // The program and the texture; again after a lost context is back.
    prepare: function (state) {
      var gl = state.gl;
      var shader = function (type, source) {
        var s = gl.createShader(type);
        gl.shaderSource(s, source);
        gl.compileShader(s);
        return s;
      };
      var program = gl.createProgram();
      gl.attachShader(program, shader(gl.VERTEX_SHADER, cubenetsGl.kVertex));
      gl.attachShader(program, shader(gl.FRAGMENT_SHADER, cubenetsGl.kFragment));
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return false;
      gl.useProgram(program);
      state.program = program;
      ['page', 'placement', 'canvasHeight', 'palette'].forEach(function (name) {
        state.uniforms[name] = gl.getUniformLocation(program, name);
      });
      gl.uniform1i(state.uniforms.page, 0);
      var flat = [];
      state.palette.forEach(function (rgb) { flat.push(rgb[0], rgb[1], rgb[2]); });
      gl.uniform3iv(state.uniforms.palette, new Int32Array(flat));
      state.texture = gl.createTexture();
      gl.activeTexture(gl.TEXTURE0);
      gl.bindTexture(gl.TEXTURE_2D, state.texture);
      gl.texStorage2D(gl.TEXTURE_2D, 1, gl.R8UI, 640, 480);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
      gl.pixelStorei(gl.UNPACK_ROW_LENGTH, 640);
      gl.disable(gl.DITHER);
      state.drawn = null;
      return true;
    },

    // Uploads the page rectangle (x, y, width, height) of the 640 × 480
    // indices at `pixels` in `heap`, then draws the device pixels it
    // reaches with the page at `place` ([x, y, width, height]); all of the
    // canvas, bars too, when its size or the placement changed.
    show: function (state, heap, pixels, x, y, width, height, place) {
      var gl = state.gl;
      if (gl.isContextLost() || width <= 0 || height <= 0) return;
      gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, width, height, gl.RED_INTEGER,
                       gl.UNSIGNED_BYTE, heap, pixels + y * 640 + x);
      var canvas = gl.canvas;
      var drawn = [canvas.width, canvas.height].concat(place).join(' ');
      if (state.drawn !== drawn) {
        state.drawn = drawn;
        gl.disable(gl.SCISSOR_TEST);
        gl.viewport(0, 0, canvas.width, canvas.height);
        gl.uniform4i(state.uniforms.placement, place[0], place[1], place[2], place[3]);
        gl.uniform1i(state.uniforms.canvasHeight, canvas.height);
      } else {
        // The device pixels page pixels [x, x + width) reach, as
        // screen/sharp_scale.cpp's output_span, the edges' blends too.
        var left = place[0] + Math.floor(x * place[2] / 640);
        var right = place[0] + Math.ceil((x + width) * place[2] / 640);
        var top = place[1] + Math.floor(y * place[3] / 480);
        var bottom = place[1] + Math.ceil((y + height) * place[3] / 480);
        gl.enable(gl.SCISSOR_TEST);
        gl.scissor(left, canvas.height - bottom, right - left, bottom - top);
      }
      gl.drawArrays(gl.TRIANGLES, 0, 3);
    },
  },
});
