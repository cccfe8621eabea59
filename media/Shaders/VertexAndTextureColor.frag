// A texture tinted by the vertex colours.
#ifdef GL_ES
precision mediump float;
varying vec4 vColour;
#define COLOUR vColour
#else
#define COLOUR gl_Color
#endif
uniform sampler2D uTextureUnit0;
varying vec2 vTextureCoord0;

void main()
{
	gl_FragColor = COLOUR * texture2D(uTextureUnit0, vTextureCoord0);
}
